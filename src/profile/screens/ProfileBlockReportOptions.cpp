/*
 * Slides a panel with block and report buttons into a container, over a tint and below a coloured
 * band. toggle() stores the caller's data and then opens or closes; open() builds fresh pieces,
 * pauses scrolling and hides the back button, and close() undoes this while the pieces animate
 * out. A choice closes the panel first and then shows a popup or screen from the stored data. Taps
 * are bound to _piecesLife, while tweens and late answers depend on _life.
 */
#include "profile/screens/ProfileBlockReportOptions.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "profile/ProfileController.h"
#include "pvp/PvPStatus.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/popups/PopUpUtils.h"

namespace qx {

namespace {

constexpr const char* EASE = "strongOut";

// Does nothing if the button is not a container or has no "textfield" inside.
void writeLabel(const DisplayObjectPtr& button, const std::string& key) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    auto field = container ? container->getDescendantAs<TextField>("textfield") : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        field->setText(UIUtils::translate(key));
}

}  // namespace

// Only the address is kept, so the container must still exist whenever the panel is opened.
ProfileBlockReportOptions::ProfileBlockReportOptions(DisplayObjectContainer& container) : _container(&container) {}

ProfileBlockReportOptions::~ProfileBlockReportOptions() {
    // Ended first, so that tweens and answers holding a raw this are cut off before the members
    // go.
    _life.end();
    removePieces();
}

void ProfileBlockReportOptions::toggle(const std::shared_ptr<PvPStatus>& pvpStatus, const ProfileId& profileId,
                                       bool isBackgroundVip, const std::shared_ptr<DisplayObjectContainer>& header,
                                       const std::shared_ptr<ScrollController>& scrollController,
                                       bool isProfileBlocked, const std::string& opponentName) {
    // Stored on each call, even one that closes, so the handlers work with the data of the latest
    // call.
    _pvpStatus = pvpStatus;
    _profileId = profileId;
    _isBackgroundVip = isBackgroundVip;
    _header = header;
    _scrollController = scrollController;
    _isProfileBlocked = isProfileBlocked;
    _opponentName = opponentName;
    UIUtils::playClick();
    if (_isOpen) {
        close();
        return;
    }
    // _isOpen turns false as soon as closing starts, so pieces of the last round may still be
    // sliding out. They are dropped at once to keep two sets from overlapping.
    removePieces();
    open();
}

void ProfileBlockReportOptions::removePieces() {
    _piecesLife.end();
    if (_tint) {
        // The tween is stopped before the piece is released, so it does not go on moving something
        // already taken out. The same order holds for the panel and the band.
        Tween::killTweensOf(_tint);
        UIUtils::removeFromParent(_tint);
        _tint.reset();
    }
    if (_panel) {
        Tween::killTweensOf(_panel);
        UIUtils::removeFromParent(_panel);
        _panel.reset();
    }
    if (_band) {
        Tween::killTweensOf(_band);
        UIUtils::removeFromParent(_band);
        _band.reset();
    }
}

void ProfileBlockReportOptions::open() {
    const double ratio = UIUtils::widthScaleRatio;
    const double topOffset = MobileDeviceUtil::getPossibleTopOffset();
    const double stageWidth = UIUtils::stageWidth();
    const double stageHeight = UIUtils::stageHeight();
    // 1.
    if (_header) UIUtils::removeFromParent(_header);
    // 2.
    _panel = ClipLibrary::instance().create(LINKAGE_NAME);
    _panel->setScaleX(ratio);
    _panel->setScaleY(ratio);
    _panel->gotoAndStop(_isBackgroundVip ? 2 : 1);
    if (DeviceUtil::isTablet()) {
        // The panel is measured before its shape is stretched, since the wider shape would spoil
        // the centring. With a stage of 1000, a panel of 800 and ratio 1.25, the panel gets x 100
        // and the shape x -80 and width 800.
        _panel->setX((stageWidth - _panel->width()) / 2);
        if (auto shape = _panel->getChildAt(0); shape && ratio != 0) {
            shape->setWidth(stageWidth / ratio);
            shape->setX(-_panel->x() / ratio);
        }
    }
    // 3.
    _unblocks = _isProfileBlocked;
    if (auto block = _panel->getChildByName("blockButton")) {
        // Blocking needs a status to hand to the popup, whereas unblocking works from the profile
        // id. With neither a status nor a blocked profile the button is hidden.
        block->setVisible(_pvpStatus != nullptr || _isProfileBlocked);
        writeLabel(block, _isProfileBlocked ? "UNBLOCK_USER" : "BLOCK_USER");
        ButtonHelper::setupButton(block);
        block->addEventListener(MouseEvent::CLICK, [this] {
            // Follows the copy taken when the label was written, so the tap does what the button
            // says even if toggle() has changed _isProfileBlocked.
            if (_unblocks)
                onUnblock();
            else
                onBlock();
        }, _piecesLife);
    }
    if (auto report = _panel->getChildByName("reportButton")) {
        writeLabel(report, "REPORT_USER");
        ButtonHelper::setupButton(report);
        report->addEventListener(MouseEvent::CLICK, [this] { onReport(); }, _piecesLife);
    }
    // 4.
    _tint = std::make_shared<Sprite>();
    _tint->graphics().beginFill(TINT_COLOR);
    // Starts below the top offset, and the height is clamped so that it cannot become negative.
    _tint->graphics().drawRect(0, topOffset, stageWidth, std::max(0.0, stageHeight - topOffset));
    _tint->graphics().endFill();
    _tint->addEventListener(MouseEvent::CLICK, [this] { close(); }, _piecesLife);
    // 5.
    const double bandHeight = BAND_HEIGHT * ratio + topOffset;
    _band = std::make_shared<Shape>();
    _band->graphics().beginFill(_isBackgroundVip ? VIP_BAND_COLOR : REGULAR_BAND_COLOR);
    _band->graphics().drawRect(0, 0, stageWidth, bandHeight);
    _band->graphics().endFill();
    // 6.
    const double panelHeight = _panel->height();
    // Both pieces start out of sight above the top. With a band of 100 and a panel of 200 they
    // start at -300, so their lower edges lie at -200 and -100.
    _band->setY(-(bandHeight + panelHeight));
    _panel->setY(-(panelHeight + bandHeight));
    _tint->setAlpha(0);
    // 7.
    _container->addChild(_tint);
    _container->addChild(_panel);
    _container->addChild(_band);
    // Added again last, so the header stays on top and the panel slides out from under it. The
    // panel then stops at the header's lower edge, or at the top offset if there is no header.
    if (_header) _container->addChild(_header);
    // 8.
    const double panelY = _header ? _header->y() + _header->height() : topOffset;
    const TweenOptions options{.ease = EASE, .owner = _life.guard()};
    Tween::to(_panel, OPEN_DURATION, {{"y", panelY}}, options);
    Tween::to(_tint, OPEN_DURATION, {{"alpha", TINT_ALPHA}}, options);
    Tween::to(_band, OPEN_DURATION, {{"y", 0}}, options);
    // 9.
    _isOpen = true;
    // The controller is held weakly, so it may be gone by now, and then there is nothing to pause.
    if (auto scroll = _scrollController.lock()) scroll->pauseScrolling();
    setBackButtonAlpha(0);
}

void ProfileBlockReportOptions::close() {
    // A second call while the pieces are leaving does nothing, so scrolling is not resumed twice.
    if (!_isOpen) return;
    if (auto scroll = _scrollController.lock()) scroll->resumeScrolling();
    setBackButtonAlpha(1);
    _isOpen = false;
    // The pieces take no more taps while they leave.
    _piecesLife.end();
    const double bandHeight = _band ? _band->height() : 0;
    const double panelHeight = _panel ? _panel->height() : 0;
    // Sends the band and the panel back to the height they started from in open().
    const double hiddenY = -(bandHeight + panelHeight);
    const Guard owner = _life.guard();
    if (_tint) {
        if (_band) {
            // The callback removes the piece it animated, but clears the member only if it still
            // holds that piece. A set opened in the meantime is therefore left alone. The tint and
            // the panel work the same way.
            std::weak_ptr<Shape> band = _band;
            Tween::to(_band, CLOSE_DURATION, {{"alpha", 0}, {"y", hiddenY}},
                      {.ease = EASE, .owner = owner, .onComplete = [this, band] {
                           if (auto gone = band.lock()) UIUtils::removeFromParent(gone);
                           if (_band == band.lock()) _band.reset();
                       }});
        }
        std::weak_ptr<Sprite> tint = _tint;
        Tween::to(_tint, TINT_CLOSE_DURATION, {{"alpha", 0}},
                  {.ease = EASE, .owner = owner, .onComplete = [this, tint] {
                       if (auto gone = tint.lock()) UIUtils::removeFromParent(gone);
                       if (_tint == tint.lock()) _tint.reset();
                   }});
    }
    if (_panel) {
        std::weak_ptr<MovieClip> panel = _panel;
        Tween::to(_panel, CLOSE_DURATION, {{"y", hiddenY}},
                  {.ease = EASE, .owner = owner, .onComplete = [this, panel] {
                       if (auto gone = panel.lock()) UIUtils::removeFromParent(gone);
                       if (_panel == panel.lock()) _panel.reset();
                   }});
    }
}

// Changes only the alpha, and accepts a missing header or button.
void ProfileBlockReportOptions::setBackButtonAlpha(double alpha) {
    if (!_header) return;
    if (auto back = _header->getChildByName("backButton")) back->setAlpha(alpha);
}

void ProfileBlockReportOptions::onBlock() {
    UIUtils::playClick();
    // Closing first gives scrolling and the back button back before the popup appears.
    close();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showBlockUserPopup(Value(_pvpStatus));
}

void ProfileBlockReportOptions::onUnblock() {
    UIUtils::playClick();
    close();
    ScreenManager* s = ScreenManager::installedManager();
    if (!s) return;
    const std::string text = UIUtils::translate("UNBLOCK_USER_DESC", Value::object({{"playerName", _opponentName}}));
    FuturePtr answer = s->showTwoButtonPopupWithFuture(UIUtils::translate("UNBLOCK_USER"), text,
                                                       UIUtils::translate("UNBLOCK_BTN"),
                                                       UIUtils::translate("CANCEL_BTN"), PopUpUtils::BLOCK_USER_TYPE);
    // Both answers can arrive after this object is gone, so each callback tests the guard before
    // it touches a member.
    const Guard alive = _life.guard();
    // Copied now, because toggle() may store another profile while the popup is waiting; the one
    // asked about is the one unblocked.
    const std::string opponentId = _profileId.getOpponentId().value_or(std::string());
    answer->onSuccess([this, alive, opponentId] {
        if (alive.expired()) return;
        ProfileController* profiles = ProfileController::instance();
        if (!profiles) return;
        profiles->unblockProfile(opponentId)->onSuccess([this, alive] {
            // The refresh runs only after a successful unblock, and only if a callback has been
            // set.
            if (!alive.expired() && _refresh) _refresh();
        });
    });
}

// The report screen gets the status as it is, even if null, and an empty string when there is no
// opponent id.
void ProfileBlockReportOptions::onReport() {
    UIUtils::playClick();
    close();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showReportUserScreen(Value(_pvpStatus), Value(_profileId.getOpponentId().value_or(std::string())));
}

}  // namespace qx
