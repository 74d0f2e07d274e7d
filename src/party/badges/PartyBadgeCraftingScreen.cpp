/*
 * Shows one badge at its successive levels, with the count held of each, and leads to the crafting
 * popup and to choosing the badge as default. init() builds the views, then setLevelStates() fills
 * in counts, tags and taps from _records; it runs again after a successful craft with the user's
 * fresh records. Scrolling waits until the art of all levels has settled, and is rebuilt on
 * rotation. _life guards the callbacks that may outlive the screen, while _levelTaps covers just
 * the level listeners, so these can be renewed separately.
 */
#include "party/badges/PartyBadgeCraftingScreen.h"

#include <algorithm>
#include <utility>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyBadgeCraftingScreen, "party", [](const std::vector<qx::Value>& a) {
    // Missing arguments read as null. An absent badge is passed on as nullptr, which the
    // constructor replaces, and a displayed id that is not text becomes empty.
    const auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    auto badge = at(0).isRef() ? at(0).as<qx::PartyBadge>() : nullptr;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyBadgeCraftingScreen>(
        std::move(badge), at(1), at(2).isText() ? at(2).text() : std::string()));
});
QX_REGISTER_INTERFACE(PartyBadgeCraftingScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyBadgeCraftingScreen, MobilePartyHeaderScreen);

namespace qx {

namespace {

// The highest level that can be crafted from; levels above it get no tap and no upgrade tag.
constexpr int MAX_CRAFT_LEVEL = 7;

void partyBadgeCraftingScreenSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool resize = true) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, true);
    else
        field->setText(key);
}

std::uint32_t colourForCurrentScreen() {
    IScreenManager* screens = IScreenManager::installed();
    // With no screen manager or no current screen the pointer is null, the cast gives null as
    // well, and the other header colour is chosen.
    const auto current = screens ? screens->getCurrentScreen() : nullptr;
    return dynamic_cast<MobilePartyScreen*>(current.get()) ? MobilePartyScreen::BGCOLOR_BLUE
                                                           : PartyBadgeCraftingScreen::OTHER_HEADER_COLOR;
}

// Converts stage pixels to the units the clips are laid out in: a stage 1280 wide at a ratio of 2
// is 640 units.
double partyBadgeCraftingScreenStageWidthInDesign() { return UIUtils::stageWidth() / UIUtils::widthScaleRatio; }

}  // namespace

PartyBadgeCraftingScreen::PartyBadgeCraftingScreen(PartyBadgePtr badge, Value badgeRecords, std::string displayedBadgeId)
    : _badge(badge ? std::move(badge) : std::make_shared<PartyBadge>("", 0, 0)),
      _records(std::move(badgeRecords)),
      _displayedBadgeId(std::move(displayedBadgeId)),
      _fixedHeaderColor(colourForCurrentScreen()) {}

// Expires the guards held by pending art, craft and update callbacks, which then leave the screen
// alone.
PartyBadgeCraftingScreen::~PartyBadgeCraftingScreen() { _life.end(); }

std::string PartyBadgeCraftingScreen::headerType() const { return IPartyHeaderView::TYPE_TEXT; }

std::string PartyBadgeCraftingScreen::headerText() const { return _badge->translatedDisplayName(); }

int PartyBadgeCraftingScreen::countAt(int level) const {
    // Levels count from 1 and the array from 0; a level out of range yields 0.
    return level >= 1 && level <= LEVELS ? _counts[static_cast<std::size_t>(level - 1)] : 0;
}

// --- Building

void PartyBadgeCraftingScreen::init() {
    // 1.
    _orientation = OrientationChangeListener::orientationChanged().add([this] {
        setupHeader(true);
        layout();
        // Rebuilt only if scrolling was already set up. The reset matters, because
        // setupScrolling() returns at once while _scroller is set. Before the art has settled
        // there is nothing to rebuild.
        if (_scroller) {
            _scroller->removeScrollControll();
            _scroller.reset();
            setupScrolling();
        }
    });

    // 2.
    _detail = ClipLibrary::instance().create(LINKAGE_NAME);
    // An empty clip takes the place of missing art, so later code can use _detail unchecked and
    // simply finds no parts in it.
    if (!_detail) _detail = std::make_shared<MovieClip>();
    _detail->setScaleX(UIUtils::widthScaleRatio);
    _detail->setScaleY(UIUtils::widthScaleRatio);
    addChild(_detail);
    setupHeader(true);

    // 3. and 4.
    if (_badge->timesEarned() == 0) {
        _detail->gotoAndStop(1);
        partyBadgeCraftingScreenSetKey(_detail->getDescendantAs<TextField>("joinPartyTextfield"), "JOIN_PARTY_TO_WIN_BADGES",
               Value::object({{"badgeName", _badge->translatedDisplayName()}}));
    } else {
        _detail->gotoAndStop(2);
        showMakeDefault(_badge->genreId() == _displayedBadgeId);
    }

    // 5.
    for (int level = 1; level <= LEVELS; ++level) {
        const std::string n = std::to_string(level);
        auto holder = _detail->getDescendantAs<DisplayObjectContainer>("ribbonBadge" + n);
        // An empty holder lets a view be made for each level even if the clip lacks one.
        // setLevelStates() and the loop below dereference the entries of _levels without a check.
        if (!holder) holder = std::make_shared<DisplayObjectContainer>();
        _levels[static_cast<std::size_t>(level - 1)] = std::make_unique<PartyBadgeCraftView>(
            holder, _detail->getDescendant("newTag" + n), _detail->getDescendant("upgrade" + n));
    }

    // 6.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChildAt(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                      _fixedHeaderColor),
                   0);

    // 7. Scrolling is set up once every level's art has settled, loaded or not, so that one
    // failed art does not leave the screen unscrollable.
    setLevelStates();
    // The counter is shared by the callbacks of all levels and outlives this method. Each result
    // adds one, failed or not, and the callback that brings it to LEVELS starts the scrolling.
    auto settled = std::make_shared<int>(0);
    const Guard alive = _life.guard();
    for (int level = 1; level <= LEVELS; ++level) {
        auto& view = *_levels[static_cast<std::size_t>(level - 1)];
        // The level views share the id and earned count of _badge but carry their own level, which
        // selects what each one shows.
        view.setBadge(std::make_shared<PartyBadge>(_badge->genreId(), _badge->timesEarned(), 0, level))
            ->onResult([this, alive, settled](const Either&) {
                if (alive.expired() || ++*settled < LEVELS) return;
                _artSettled = true;
                setupScrolling();
            });
    }

    // 8.
    layout();
}

void PartyBadgeCraftingScreen::layout() {
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double s = UIUtils::widthScaleRatio;
    auto headerClip = headerView() ? std::dynamic_pointer_cast<DisplayObjectContainer>(headerView()->clip()) : nullptr;
    if (headerClip) {
        headerClip->setScaleX(s);
        headerClip->setScaleY(s);
        headerClip->setY(top);
        headerClip->setX(0);
        // layout() runs again on rotation, so the header is added only when it is not already a
        // child.
        if (headerClip->parent() != this) addChild(headerClip);
    }
    // The content starts below the safe area and the scaled header.
    _detail->setY(top + IPartyHeaderView::HEADER_HEIGHT * s);
    _detail->setX(0);
    if (!DeviceUtil::isTablet()) return;
    // Centres a 640 unit wide design. A stage 2048 wide at a ratio of 2 is 1024 units, so the
    // shift is 192 units, or 384 pixels.
    const double shift = (partyBadgeCraftingScreenStageWidthInDesign() - 640) / 2;
    _detail->setX(shift * s);
    if (headerClip) {
        headerClip->setX(shift * s);
        if (headerClip->numChildren() > 0) {
            DisplayObjectPtr background = headerClip->getChildAt(0);
            // The header moves with the content, but its background must still span the stage:
            // with a shift of 192 it is 1024 wide and starts at -192, which is the left edge of
            // the stage.
            background->setWidth(partyBadgeCraftingScreenStageWidthInDesign());
            background->setX(-shift);
        }
        // Undoes the shift for the back button, which stays 10 units from the edge of the stage:
        // 192 + (10 - 192) = 10.
        if (auto back = headerClip->getChildByName("backButton")) back->setX(10 - shift);
    }
}

// --- Levels

void PartyBadgeCraftingScreen::setLevelStates() {
    // Ends the listeners of the previous run. Without this, a refresh after a craft would leave
    // two on each level and one tap would open the popup twice.
    _levelTaps.end();
    const Value record = _records.get(_badge->genreId());
    const bool held = record.isObject();
    for (int level = 1; level <= LEVELS; ++level) {
        auto& view = *_levels[static_cast<std::size_t>(level - 1)];
        int count = 0;
        if (held) {
            const Value entry = record.get("levels").get(std::to_string(level));
            // An entry that is missing, not a number or not above 0 counts as none held.
            count = entry.isNumber() && entry.toInt() > 0 ? entry.toInt() : 0;
        }
        _counts[static_cast<std::size_t>(level - 1)] = count;
        if (view.container()) view.container()->setAlpha(count > 0 ? 1 : UNHELD_ALPHA);
        // A level can be tapped even with a count of 0, as long as the player has a record for
        // this badge; the popup then shows what is still needed. The upgrade tag asks for two or
        // more.
        const bool tappable = held && level <= MAX_CRAFT_LEVEL;
        view.setIndicator(false, tappable && count >= 2);
        // Also hears taps on the upgrade tag, which the view dispatches as its own CLICK.
        if (tappable) view.addEventListener(MouseEvent::CLICK, [this, level](Event&) { onLevelClicked(level); }, _levelTaps);
        partyBadgeCraftingScreenSetKey(_detail->getDescendantAs<TextField>("badgeAmount" + std::to_string(level)), "PARTY_NUM_BADGES",
               Value::object({{"num", count}}));
    }
}

void PartyBadgeCraftingScreen::onLevelClicked(int level) {
    const Guard alive = _life.guard();
    PartyManager::showPartyBadgeCraftingPopup(_badge->translatedDisplayName(), _badge->genreId(), _records, level,
                                              [this, alive] {
                                                  if (alive.expired()) return;
                                                  const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
                                                  if (user) _records = user->badges();
                                                  setLevelStates();
                                              });
}

// --- Make default

void PartyBadgeCraftingScreen::showMakeDefault(bool applied) {
    auto button = _detail->getDescendantAs<MovieClip>("makeDefaultButton");
    auto label = _detail->getDescendantAs<TextField>("makeDefaultButton.textMakeDefaultMC.makeDefaultTextfield");
    auto appliedLabel = _detail->getDescendantAs<TextField>("makeDefaultButton.textMakeDefaultMC.defaultBadgeTextfield");
    // Two fields share this name. The one wanted here is a direct child of the detail clip, while
    // the label above lies inside the button.
    auto line = std::dynamic_pointer_cast<TextField>(_detail->getChildByName("defaultBadgeTextfield"));
    if (!button) return;
    if (label) label->setVisible(!applied);
    if (appliedLabel) appliedLabel->setVisible(applied);
    if (applied) {
        // The applied state gets no tap listener and returns early, as there is nothing left to
        // choose.
        button->gotoAndPlay("pressed");
        partyBadgeCraftingScreenSetKey(appliedLabel, "DEFAULT_BADGE");
        partyBadgeCraftingScreenSetKey(line, "DEFAULT_BADGE_APPLIED", {}, false);
        return;
    }
    button->gotoAndStop(1);
    ButtonHelper::setupButton(button);
    // Connected anew each time the button is offered, including after a failed update, since the
    // click handler drops its connection.
    _makeDefaultTap = button->addEventListener(MouseEvent::CLICK, [this](Event&) { onMakeDefaultBtnClicked(); });
    partyBadgeCraftingScreenSetKey(label, "MAKE_DEFAULT");
    partyBadgeCraftingScreenSetKey(line, "BADGE_WILL_BE_DISPLAYED", Value::object({{"badgeName", _badge->translatedDisplayName()}}));
}

void PartyBadgeCraftingScreen::onMakeDefaultBtnClicked() {
    // Dropped first, so one offer of the button sends at most one update.
    _makeDefaultTap.disconnect();
    auto button = _detail->getDescendantAs<MovieClip>("makeDefaultButton");
    if (!button) return;
    button->gotoAndPlay("pressed");
    // The labels change to the applied state before the server has answered; a failure turns them
    // back through showMakeDefault(false).
    if (auto label = _detail->getDescendantAs<TextField>("makeDefaultButton.textMakeDefaultMC.makeDefaultTextfield"))
        label->setVisible(false);
    if (auto appliedLabel = _detail->getDescendantAs<TextField>("makeDefaultButton.textMakeDefaultMC.defaultBadgeTextfield")) {
        appliedLabel->setVisible(true);
        partyBadgeCraftingScreenSetKey(appliedLabel, "DEFAULT_BADGE");
    }
    ButtonHelper::removeExistingHandlers(button.get());
    PartyService* service = PartyService::installed();
    // A missing service becomes a failed future, so it takes the same path as a server failure and
    // the button is offered again.
    FuturePtr update = service ? service->updateDisplayBadge(_badge) : Future::failed(Value("no party service"));
    const Guard alive = _life.guard();
    update->onResult([this, alive](const Either& outcome) {
        if (outcome.isRight()) {
            Logger::info("Set badge successfully");
            return;
        }
        Logger::deprecatedError("PartyBadgeCraftingScreen.onMakeDefaultBtnClicked(): " + ServerError::textOf(outcome.getLeft()));
        // The failure is logged in any case, but the screen is touched only while it still exists.
        // Success needs no such check, as it changes nothing on the screen.
        if (alive.expired()) return;
        // Not applied: the button is offered again, and the player hears why.
        showMakeDefault(false);
        if (IGameHost* host = IGameHost::installed()) host->showServerErrorPopup("");
    });
}

// --- Scrolling

void PartyBadgeCraftingScreen::setupScrolling() {
    // Does nothing until the art has settled, and nothing while a scroller exists, so it can be
    // called from both the art callbacks and the rotation handler.
    if (!_artSettled || _scroller || !_detail) return;
    // The spacer adds room below the content and is made once. Its height comes from the bounds,
    // which include it afterwards, so making another on each rotation would lengthen the content
    // every time.
    if (!_spacer) {
        const Rectangle bounds = _detail->getBounds(_detail.get());
        _spacer = UIUtils::createPaddingShape(bounds.y + bounds.height + BOTTOM_ROOM);
        _detail->addChild(_spacer);
    }
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    _scroller->setVerticalScrollingEnabled(true);
    const double top = MobileDeviceUtil::getPossibleTopOffset() + IPartyHeaderView::HEADER_HEIGHT * UIUtils::widthScaleRatio;
    // The visible window is the stage below the header, in stage pixels, while the area below is
    // in the detail clip's own units.
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top};
    // Measured after the spacer is added, so the room at the bottom can be scrolled into view.
    const Rectangle area = _detail->getBounds(_detail.get());
    _scroller->addScrollControll(_detail, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), viewport, area);
    // Set again once the window is known, so that the area is widened to the window only.
    _scroller->setContentRect(area);
}

// --- Lifecycle

void PartyBadgeCraftingScreen::setup() {
    // Connected for a single use, so a double tap on back leaves one screen and not two.
    // teardown() drops the connection if it was not used.
    _back = onBackClicked().addOnce([] {
        if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    });
}

void PartyBadgeCraftingScreen::teardown() { _back.disconnect(); }

void PartyBadgeCraftingScreen::removed() {
    // Disconnected first, so a rotation can no longer lay out or rebuild the scrolling of a screen
    // being taken down.
    _orientation.disconnect();
    MobilePartyHeaderScreen::removed();
    // The scroller lets go of the detail clip before the clip is removed from its parent.
    if (_scroller) {
        _scroller->removeScrollControll();
        _scroller.reset();
    }
    if (_detail) UIUtils::removeFromParent(_detail);
}

}  // namespace qx
