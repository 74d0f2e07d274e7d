/*
 * Compares the player with another profile on one screen. The first time it joins the stage, it
 * draws the header, prepares the view and starts a loader; the loader's answer puts the view, the
 * list and the scrolling rows in place, fills them and plays the intro. An event from the view
 * then triggers the writing of the number. Leaving the stage drops the scroll controller, the
 * back-button callback and the amount listener, and returning sets them up again without a new
 * draw.
 */
#include "profile/screens/MusicCompatibilityScreen.h"

#include <algorithm>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/screens/MusicCompatibilityDetailList.h"
#include "profile/screens/ProfileTextFields.h"
#include "server/IBotService.h"
#include "server/ProfileDetails.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(MusicCompatibilityScreen, "profile", [](const std::vector<qx::Value>& arguments) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::MusicCompatibilityScreen>(arguments.empty() ? qx::Value() : arguments[0]));
});
QX_REGISTER_INTERFACE(MusicCompatibilityScreen, ILikedSongsView);

namespace qx {

namespace {

// With no bot service installed the profile counts as an ordinary player. Missing ids are passed
// as empty strings.
bool isPracticeBot(const ProfileDetails& details) {
    const IBotService* bots = IBotService::installed();
    return bots && bots->isPracticeBot({details.getId().value_or(""), details.getFacebookId().value_or("")});
}

}  // namespace

// The id comes either as a plain value or as an object with a "profileId" entry; both end up as
// text.
MusicCompatibilityScreen::MusicCompatibilityScreen(const Value& profileId)
    : _profileId(profileId.isObject() ? profileId.get("profileId").toText() : profileId.toText()) {
    // Drawing waits for the stage because draw() calls shared_from_this(), which needs an owning
    // shared_ptr that does not exist yet during construction.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

// Covers a screen destroyed without onRemoved() having run. After onRemoved() both pointers are
// empty and nothing is done twice.
MusicCompatibilityScreen::~MusicCompatibilityScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

void MusicCompatibilityScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add(
        [this] {
            // The header is rebuilt first, then the tablet placement and the rows follow. The
            // scroll is attached again last, and only with details, since the rows container joins
            // the screen in onDetails().
            buildHeader();
            placeForTablets();
            if (_list) _list->redraw();
            if (_details) attachScroll(_scrollPadding);
        },
        _lifetime);
}

void MusicCompatibilityScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

// Repeats the clean-up for leaving the stage, which does no harm if it has already run, and then
// drops the loader.
void MusicCompatibilityScreen::destroy() {
    onRemoved();
    _loader.reset();
}

void MusicCompatibilityScreen::onLikedSongsUpdated() {
    if (_list) _list->onLikedSongsUpdated();
}

// Gives 0 as long as there is no header.
double MusicCompatibilityScreen::headerBottom() const { return _header ? _header->y() + _header->height() : 0; }

void MusicCompatibilityScreen::onAdded() {
    // The pieces are drawn once and kept, so a return to the stage only restores what onRemoved()
    // took away.
    if (!_drawn) draw();
    // 5.
    if (_details) attachScroll(_scrollPadding);
    listenForAmount();
    // The check keeps the callback from being registered twice if the screen is added again
    // without a removal in between.
    if (!_backCallback) {
        _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
}

void MusicCompatibilityScreen::onRemoved() {
    _amountListener.disconnect();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    // Unregistering needs the callback itself, so the pointer is cleared only afterwards.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void MusicCompatibilityScreen::buildHeader() {
    // Ends what is bound to the old header before the new one is created with the same lifetime.
    // This runs on each orientation change as well as on the first draw.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::createForScreen([this] { back(); }, _headerLife);
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_header->headerText(), "MUSIC_COMPATIBILITY_LABEL", {}, true, true, true);
    // Appended last, so the header is drawn above the view and the rows, which go in at the lowest
    // indexes.
    addChild(_header);
}

void MusicCompatibilityScreen::draw() {
    _drawn = true;
    const double ratio = UIUtils::widthScaleRatio;
    // 1.
    buildHeader();
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setScaleX(ratio);
    _scrollContainer->setScaleY(ratio);
    // 2.
    _view = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(VIEW_LINKAGE));
    // An empty clip takes the place of a missing one, so the code below can use _view without a
    // check.
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->gotoAndStop(1);
    _view->setScaleX(ratio);
    _view->setScaleY(ratio);
    _view->setY(headerBottom());
    // 3.
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        _profileId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, weak = std::weak_ptr<Object>(shared_from_this())](const std::shared_ptr<ProfileDetails>& details) {
            // The callback holds a raw this, so the weak pointer is tested first; an answer that
            // comes after the screen is gone is ignored.
            if (!weak.expired()) onDetails(details);
        });
    _loader->load();
    // 4.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
}

// Null details leave the screen as draw() made it, with no view or list added.
void MusicCompatibilityScreen::onDetails(const std::shared_ptr<ProfileDetails>& details) {
    if (!details) return;
    _details = details;
    const double ratio = UIUtils::widthScaleRatio;
    // 1.
    addChildAt(_scrollContainer, 0);
    // The rows container goes in at index 0 and the view at 1, so the rows pass beneath the view.
    addChildAt(_view, 1);
    fillView();
    // 3.
    _list = std::make_shared<MusicCompatibilityDetailList>(details, [this] { onTabRendered(); });
    _list->setScaleX(ratio);
    _list->setScaleY(ratio);
    _list->setY(_view->y() + _view->height());
    // Only the list's content goes into the scrolling container. The list itself is a child of the
    // screen, just above the view, and stays fixed.
    _scrollContainer->addChild(_list->content());
    addChildAt(_list, getChildIndex(_view) + 1);
    // 5.
    _scrollContainer->setY(headerBottom() + _view->height() + _list->height() - ROWS_OVERLAP * ratio);
    // From here on the tablet placement uses this width instead of working it out from the current
    // ratio.
    _filledWidth = UIUtils::DEFAULT_WIDTH * ratio;
    placeForTablets();
    _list->redraw();
    // 4.
    listenForAmount();
    // The amount listener is set just before the intro starts, so an event sent during playback
    // finds it in place.
    UIUtils::playFromFrameLabel(*_view, INTRO_LABEL);
    // If the details arrive while the screen is off the stage, onAdded() attaches the scroll
    // later.
    if (stage()) attachScroll(_scrollPadding);
}

void MusicCompatibilityScreen::fillView() {
    MovieClip& view = *_view;
    const ProfileDetails& details = *_details;
    if (auto field = view.getDescendantAs<TextField>("opponentName")) {
        ProfileTextFields::write(field, details.getName());
        UIUtils::autosize(field);
    }
    // Without a translation manager these two fields keep the text they have in the clip.
    if (ITranslationManager* t = UIUtils::translationManager()) {
        t->setText(view.getDescendantAs<TextField>("userName"), "ME");
        t->setText(view.getDescendantAs<TextField>("description"), "MUSIC_COMP_DESCRIPTION",
                   Value::object({{"opponentName", details.getName()}}));
    }
    ProfilePicture::replaceMyPicture(view.getChildByName("userPicture"));
    const auto other = view.getChildByName("opponentPicture");
    if (isPracticeBot(details)) {
        // Bots get their own picture, moved up and left by BOT_SHIFT: a picture at x 50 ends at
        // 40. Other players' pictures are found by their ids, with a frame that depends on VIP
        // status.
        if (auto bot = ProfilePicture::replaceWithBot(other)) {
            bot->setX(bot->x() - BOT_SHIFT);
            bot->setY(bot->y() - BOT_SHIFT);
        }
    } else {
        ProfilePicture::replace(other, details.getId().value_or(""), details.getFacebookId().value_or(""),
                                details.isVip() ? ProfilePicture::VIP_FRAME : ProfilePicture::DEFAULT_FRAME, std::nullopt,
                                &CachedAssetType::PROFILE_MEDIUM);
    }
}

// Centres the design-wide column on tablets: on a stage 1000 wide, a column of 800 starts at x
// 100. On other devices the positions stay as they are.
void MusicCompatibilityScreen::placeForTablets() {
    if (!DeviceUtil::isTablet() || !_scrollContainer || !_view) return;
    const double stageWidth = UIUtils::stageWidth();
    const double width = _filledWidth > 0 ? _filledWidth : UIUtils::DEFAULT_WIDTH * UIUtils::widthScaleRatio;
    _scrollContainer->setX((stageWidth - width) / 2);
    _view->setX(_scrollContainer->x());
    if (_list) _list->setX(_scrollContainer->x());
    if (_view->numChildren() > 0) {
        auto background = _view->getChildAt(0);
        // The background has to span the whole stage although its parent is shifted and scaled, so
        // the values are turned into the view's own units. With the view at x 100, scale 1.25 and
        // a stage of 1000, it gets x -80 and width 800.
        background->setX(-_view->x() / _view->scaleX());
        background->setWidth(stageWidth / _view->scaleX());
    }
}

void MusicCompatibilityScreen::listenForAmount() {
    // Does nothing before the details exist or once the number is written. Both onAdded() and
    // onDetails() call this, so whichever comes second does the work.
    if (!_view || !_details || _amountWritten) return;
    _amountListener = _view->addEventListener(AMOUNT_VISIBLE, [this] {
        // The listener serves one event; the flag then stops later visits to the stage from
        // listening again.
        _amountListener.disconnect();
        _amountWritten = true;
        if (auto amount = _view->getDescendantAs<TextField>("musicCompatibility.amount"))
            ProfileTextFields::write(amount, std::to_string(_details->getMusicCompatibilityNumber()));
    }, _lifetime);
}

void MusicCompatibilityScreen::onTabRendered() {
    // The smaller padding is stored even when no scroll is attached yet, so the next
    // attachScroll() call picks it up.
    _scrollPadding = RENDERED_SCROLL_PADDING;
    if (_scroll) attachScroll(_scrollPadding);
}

void MusicCompatibilityScreen::attachScroll(double padding) {
    if (!_scrollContainer) return;
    // The old controller lets go of the container before a new one is set up on it, so two never
    // drive the same rows.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _scrollContainer,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _scrollContainer->y(), true, 0, padding);
}

// Without an installed screen manager only the click sound is played.
void MusicCompatibilityScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

}  // namespace qx
