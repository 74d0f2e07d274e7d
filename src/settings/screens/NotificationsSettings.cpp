/*
 * Lets the player switch six kinds of push notifications on or off, combining the device's
 * permission with the user's stored settings. Every refresh asks the device first; the answer
 * picks the body's frame, rebuilds the switches, writes the texts and places the banner. A switch
 * turned on without the device's consent falls back after a delay and is remembered for the next
 * return to the foreground. Nothing is saved while switching: leaving, or opening the party
 * settings, sends the whole state and navigates when the save reports back. Listeners tied to
 * _shownLife last while the screen is shown, those tied to _life as long as the object.
 */
#include "settings/screens/NotificationsSettings.h"

#include <algorithm>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/INativeApplication.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "settings/SettingsController.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS(NotificationsSettings, "settings");
QX_REGISTER_INTERFACE(NotificationsSettings, ITransitionScreen);
QX_REGISTER_INTERFACE(NotificationsSettings, IPageTracking);

namespace qx {

namespace {

constexpr std::uint32_t NOTIFICATIONS_SETTINGS_SAFE_AREA_COLOR = 0x20A7FC;
// Design units between the hidden device-off text and what follows it.
constexpr double OFF_TEXT_GAP = 20;

// Null when there is no registry or no manager in it, so callers test the result. The registry
// keeps the ownership.
IPushNotificationManager* push() {
    const auto registry = NativeServiceRegistry::instance();
    return registry && registry->pushNotificationManager() ? registry->pushNotificationManager().get() : nullptr;
}

// The device's answer; allowed when there is no push service to ask.
FuturePtr askDevice() {
    // Callers get a future in both cases and need no separate path for a missing push service.
    if (IPushNotificationManager* p = push()) return p->nativeNotificationsEnabled();
    return Future::completed(Value(true));
}

// Null without a session, and possibly with one; each caller handles a missing user.
std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Does nothing for a null field, so the result of a child lookup can be passed straight in.
void notificationsSettingsSetText(const std::shared_ptr<TextField>& field, const std::string& key, bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, false, upperCase);
}

// Party notifications follow the party switch: off clears the notified types and keeps the
// shown ones, on notifies every shown type; the party service then sends the preferences.
void applyPartyChange(bool partyBefore, bool partyNow) {
    const std::shared_ptr<User> user = player();
    // An unchanged switch must not touch the types: a player notified of one type out of three,
    // with the switch left on, would otherwise end up notified of all three.
    if (!user || partyBefore == partyNow) return;
    const std::vector<std::string> displayed = user->partyTypesToDisplay();
    const std::vector<std::string> notify = partyNow ? displayed : std::vector<std::string>{};
    user->updatePartyTypesToNotifyAndDisplay(notify, displayed, true)->onResult([](const Either&) {
        if (IPartyService* party = IPartyService::installed()) party->updatePartyTypesToNotifyAndDisplay();
    });
}

}  // namespace

// One row per switch: the category name, the toggle clip, the title clip and its text key, the
// subtitle clip and its text key, and the reader of the stored setting. The name is also what the
// push service, the tracker and the saved list of disabled categories receive. The party
// subtitle's path goes one level deeper because partySubtitle is itself a button holding the text
// field.
const std::array<NotificationsSettings::Category, 6>& NotificationsSettings::categories() {
    static const std::array<Category, 6> table = {{
        {"PvP_yourTurn", "gameButton", "gameTitle", "GAME", "gameSubtitle", "NOTIF_DESC_YOUR_TURN",
         [](const UserSettings& s) { return s.isChallengeCategoryEnabled(); }},
        {"party", "partyButton", "partyTitle", "PARTY_BTN", "partySubtitle.selectedText", "NOTIF_DESC_PARTY_LIVE",
         [](const UserSettings& s) { return s.isPartyCategoryEnabled(); }},
        {"playlist", "playlistButton", "playlistTitle", "PLAYLIST_LABEL", "playlistSubtitle", "NOTIF_DESC_NEW_PLAYLISTS",
         [](const UserSettings& s) { return s.isPlaylistCategoryEnabled(); }},
        {"chat", "chatButton", "chatTitle", "STRANGER_CHAT_BTN", "chatSubtitle", "NOTIF_DESC_CHAT",
         [](const UserSettings& s) { return s.isChatCategoryEnabled(); }},
        {"specialEvent", "eventsButton", "eventsTitle", "SPECIAL_EVENTS", "eventsSubtitle", "NOTIF_DESC_EVENTS",
         [](const UserSettings& s) { return s.isSpecialEventCategoryEnabled(); }},
        {"dailyBonus", "dailyBonusButton", "dailyBonusTitle", "NOTIF_DAILY_BONUS", "dailyBonusSubtitle",
         "NOTIF_DESC_DAILY_BONUS", [](const UserSettings& s) { return s.isDailyBonusCategoryEnabled(); }},
    }};
    return table;
}

// Holds the same six names as categories(), in the order in which the disabled ones are sent. A
// category added to the table alone would get a switch, but turning it off would never reach the
// saved list.
const std::array<const char*, 6>& NotificationsSettings::DISABLED_ORDER() {
    static const std::array<const char*, 6> order = {"party", "playlist", "chat", "specialEvent", "dailyBonus",
                                                     "PvP_yourTurn"};
    return order;
}

NotificationsSettings::NotificationsSettings() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        // Building waits for the first arrival instead of running in the constructor, because
        // setUpScrolling() calls shared_from_this(), which needs an owning shared_ptr.
        if (!_built) return build();
        // Back from a screen opened over it.
        listenWhileShown();
        setUpScrolling();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // This may follow prepareForTransitionOut(), which has already stopped everything;
        // stopListening() can run twice without harm.
        if (e.target() == this) stopListening();
    }, _life);
}

NotificationsSettings::~NotificationsSettings() {
    // Ending _life first expires the guards held by pending device answers and drops a delayed
    // fallBack(), so neither reaches a destroyed screen.
    _life.end();
    stopListening();
    for (auto& slider : _sliders) slider->cleanUp();
}

// --- Building

void NotificationsSettings::build() {
    _built = true;
    listenWhileShown();

    _body = ClipLibrary::instance().create(BODY_LINKAGE);
    if (!_body) _body = std::make_shared<MovieClip>();
    _body->setName("body");
    _body->gotoAndStop(FRAME_NOTIFICATIONS_ON);
    if (auto subtitle = _body->getDescendant("partySubtitle")) ButtonHelper::setupButton(subtitle);
    _banner = ClipLibrary::instance().create(BANNER_LINKAGE);
    if (!_banner) _banner = std::make_shared<MovieClip>();
    _banner->setName("banner");
    _banner->gotoAndStop(BANNER_DEVICE_OFF);
    _banner->setVisible(false);
    _container = std::make_shared<Sprite>();
    _container->setName("container");
    _container->addChild(_body);
    _container->addChild(_banner);
    // A ratio not yet set, zero or negative, would make the content vanish or flip, hence the
    // fallback to 1.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _container->setScaleX(scale);
    _container->setScaleY(scale);
    addChild(_container);
    makeHeader();
    // The header must exist by now, and setUpScrolling() below takes this y as its start. A header
    // at y 44 with a height of 100 puts the content at 144.
    _container->setY(_header->y() + _header->height());

    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), NOTIFICATIONS_SETTINGS_SAFE_AREA_COLOR);
        addChild(_safeAreaStrip);
    }
    setUpScrolling();
    // Comes after the body, the banner and the scrolling are made, since applyRefresh() works on
    // all three.
    refresh(false);
    if (DeviceUtil::isTablet()) placeForTablet();
}

void NotificationsSettings::listenWhileShown() {
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChange(); }, _shownLife);
    // Removing an earlier callback first keeps one registration, so one press of the back key does
    // not leave twice.
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { leave(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
}

void NotificationsSettings::makeHeader() {
    // Drops the click listener of the header being replaced. The same Lifetime then holds the new
    // header's listener.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::create();
    _header->setName("header");
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (auto back = _header->backButton()) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { leave(); }, _headerLife);
    }
    notificationsSettingsSetText(_header->headerText(), TITLE_KEY, true);
    addChild(_header);
    // The new header was just added on top, so the strip is added again to stay above it. During
    // the first build there is no strip yet.
    if (_safeAreaStrip) addChild(_safeAreaStrip);
}

void NotificationsSettings::placeForTablet() {
    const double stageWidth = UIUtils::stageWidth();
    const double scale = _container->scaleX();
    // Half of the width left over goes to each side. With a stage of 1000, a default width of 600
    // and a scale of 1, x is (1000 - 600) / 2 = 200.
    _container->setX((stageWidth - UIUtils::DEFAULT_WIDTH * scale) / 2);
    _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * _header->scaleX()) / 2);
    _header->stretchToStage(stageWidth);
}

void NotificationsSettings::setUpScrolling() {
    // The old controller is detached first, so that two never drive the same container.
    removeScrolling();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _container,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _container->y());
}

void NotificationsSettings::removeScrolling() {
    if (!_scroll) return;
    _scroll->removeScrollControll();
    _scroll.reset();
}

// --- Refresh

void NotificationsSettings::refresh(bool fromForeground) {
    // The flag as it stands now: the transition's end clears it while the device answers.
    const std::shared_ptr<User> user = player();
    // False without a user, which also keeps the banner hidden.
    const bool badgeFlag = user && user->getLocalSettings().shouldShowNotifSettingsBadge;
    askDevice()->onSuccess([this, fromForeground, badgeFlag, guard = _life.guard()](const Value& allowed) {
        // The answer can arrive after the screen is gone, so the guard is tested before any member
        // is used.
        if (!guard.expired()) applyRefresh(allowed.toBool(), fromForeground, badgeFlag);
    });
}

void NotificationsSettings::applyRefresh(bool allowed, bool fromForeground, bool badgeFlag) {
    const int frame = allowed ? FRAME_NOTIFICATIONS_ON : FRAME_NOTIFICATIONS_OFF;
    // The frame is set before the lookups below, because they search the body's children as they
    // stand on the current frame.
    if (_body->currentFrame() != frame) _body->gotoAndStop(frame);
    if (!allowed) {
        notificationsSettingsSetText(_body->getDescendantAs<TextField>("offText"), "NOTIFICATIONS_OFF");
        notificationsSettingsSetText(_body->getDescendantAs<TextField>("TurnOnButton.textfield"), "TURN_ON_NOTIFICATIONS");
        // applyRefresh() runs again at each return to the foreground. Comparing with the button
        // wired last avoids a second click listener on the same one, while a new instance still
        // gets its own.
        if (auto button = _body->getDescendant("TurnOnButton"); button && button != _wiredTurnOnButton) {
            ButtonHelper::setupButton(button);
            button->addEventListener(MouseEvent::CLICK, [] {
                if (IPushNotificationManager* p = push()) p->openDeviceNotificationSettings(std::nullopt);
            }, _life);
            _wiredTurnOnButton = button;
        }
    }
    buildToggles(allowed);
    // The rebuild above took the stored settings, which do not yet know about the switch the
    // player turned on before going to the device settings. It is turned on again here, once, and
    // then forgotten.
    if (fromForeground && _pending) {
        if (SliderView* s = slider(*_pending)) s->setValue(true);
        _pending.reset();
    }
    writeTexts();
    layOut(allowed, badgeFlag);
    // The scrolling may already have been removed by stopListening() when the answer comes.
    if (_scroll) {
        // The frame, the texts and the body's position have just changed, so the bounds must be
        // measured anew. Their height is then extended: 1000 becomes 1090, and missing bounds give
        // 90.
        _scroll->invalidateContentCache();
        Rectangle rect = _scroll->contentBounds().value_or(Rectangle{});
        rect.height += 90;
        _scroll->setContentRect(rect);
    }
}

void NotificationsSettings::buildToggles(bool allowed) {
    // The sliders are cleaned up before they are destroyed. Pointers obtained from slider() end
    // here too, so none may be kept across a refresh.
    for (auto& s : _sliders) s->cleanUp();
    _sliders.clear();
    _values.clear();
    const std::shared_ptr<User> user = player();
    for (const Category& category : categories()) {
        // With the device's permission off, or no user, all switches show off whatever the stored
        // settings say.
        const bool on = allowed && user && category.enabledIn(user->getLocalSettings());
        auto value = std::make_shared<SettingsValue>(category.name, on, category.titleKey, category.subtitleKey);
        // Stored even when the clip is missing below, so valueOf() and the saved list still know
        // the category's state.
        _values.push_back(value);
        auto clip = _body->getDescendantAs<MovieClip>(category.toggle);
        if (!clip) continue;
        _sliders.push_back(std::make_unique<SliderView>(clip, value, [this](SettingsValue& v, SliderView&) { onToggle(v); }));
        _sliders.back()->setValue(on);
    }
}

void NotificationsSettings::writeTexts() {
    for (const Category& category : categories()) {
        notificationsSettingsSetText(_body->getDescendantAs<TextField>(category.title), category.titleKey);
        auto subtitle = _body->getDescendantAs<TextField>(category.subtitle);
        if (!subtitle) continue;
        // The text must be in place before wrapEvenly() can balance its lines.
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(subtitle, category.subtitleKey, {}, false, false);
        // Its lines even, never a short word alone on the last ("shop.", "ones").
        UIUtils::wrapEvenly(*subtitle);
    }
}

void NotificationsSettings::layOut(bool allowed, bool badgeFlag) {
    // With the device's permission off the values were all built off, so this matters only when
    // notifications are allowed.
    const bool allOff = std::none_of(_values.begin(), _values.end(), [](const auto& v) { return v->getValue(); });
    // With the badge flag set and the device allowing notifications, a single switch that is on is
    // enough to hide the banner.
    const bool showBanner = badgeFlag && (!allowed || allOff);
    auto offText = _body->getDescendant("offText");
    _banner->setVisible(showBanner);
    if (!showBanner) {
        _body->setY(0);
        // An earlier pass may have hidden the text to make room for the banner.
        if (offText) offText->setVisible(true);
        return;
    }
    _banner->gotoAndStop(allowed ? BANNER_ALL_OFF : BANNER_DEVICE_OFF);
    notificationsSettingsSetText(_banner->getDescendantAs<TextField>("validateEmailTitle"),
            allowed ? "PUSH_NOTIFICATION_ENABLE_BANNER_TITLE" : "PUSH_NOTIFICATION_TURNON_BANNER_TITLE");
    // Read after the frame is chosen and the title written. The hidden device-off text gives its
    // room back: a banner 200 high and a text 40 high put the body at 200 - (40 + 20) = 140.
    double y = _banner->height();
    if (!allowed && offText) {
        offText->setVisible(false);
        y -= offText->height() + OFF_TEXT_GAP;
    }
    _body->setY(y);
}

// Null for an unknown category or one whose clip is missing.
SliderView* NotificationsSettings::slider(const std::string& category) const {
    for (const auto& s : _sliders)
        if (s->value()->getName() == category) return s.get();
    return nullptr;
}

// Reads the values, not the sliders; an unknown name, or a call before the first refresh, gives
// false.
bool NotificationsSettings::valueOf(const std::string& category) const {
    for (const auto& value : _values)
        if (value->getName() == category) return value->getValue();
    return false;
}

std::vector<std::string> NotificationsSettings::disabledCategories() const {
    std::vector<std::string> out;
    // With only the chat and your-turn switches off this gives "chat", then "PvP_yourTurn".
    for (const char* category : DISABLED_ORDER())
        if (!valueOf(category)) out.emplace_back(category);
    return out;
}

// --- Switches

void NotificationsSettings::onToggle(SettingsValue& value) {
    UIUtils::playClick();
    // The name and the state are copied because a refresh may replace the value and its slider
    // before the device answers.
    const std::string category = value.getName();
    const bool switchedOn = value.getValue();
    askDevice()->onSuccess([this, category, switchedOn, guard = _life.guard()](const Value& answer) {
        if (guard.expired()) return;
        const bool allowed = answer.toBool();
        if (switchedOn) {
            IPushNotificationManager* p = push();
            // Without a push service the channel counts as on, matching askDevice(), so the switch
            // stays on.
            const bool channelOn = p ? p->isNativeChannelEnabled(category) : true;
            // Both the device's permission and the category's own channel are needed. Allowed with
            // the channel off still falls back, and then this screen also opens the pop-up for
            // that category.
            if (!(allowed && channelOn)) {
                // Tied to _life, so the delayed call is dropped with the screen. It carries the
                // name and looks the slider up when it runs, as a refresh may have replaced it.
                Loop::current().callLater(FALL_BACK_DELAY, [this, category] { fallBack(category); }, _life);
                // One category is remembered at a time; a later refused switch replaces it.
                _pending = category;
                if (allowed) {
                    // The raw category name stands in when there is no translation manager.
                    std::string title = category;
                    for (const Category& c : categories())
                        if (category == c.name)
                            if (ITranslationManager* t = UIUtils::translationManager()) title = t->getText(c.titleKey);
                    if (ScreenManager* s = ScreenManager::installedManager()) s->showDeviceNotificationSettingsPopUp(category, title);
                }
            }
            if (p) p->checkDeviceNotifSettingsWithPopup();
        }
        // Reports what the player chose, even if the switch is about to fall back.
        if (TrackerController* tracker = TrackerController::instance())
            tracker->pageAction(PAGE_NAME, category, switchedOn ? "true" : "false");
    });
}

void NotificationsSettings::fallBack(const std::string& category) {
    if (SliderView* s = slider(category)) s->setValue(false);
}

// --- Leaving

void NotificationsSettings::save(std::function<void()> done) {
    // The switches are read before the device is asked, so a refresh during the wait cannot change
    // what is saved.
    const bool partyNow = valueOf("party");
    const bool shouldPush = valueOf("PvP_yourTurn");
    Value::List disabled;
    for (const std::string& category : disabledCategories()) disabled.emplace_back(category);
    askDevice()->onSuccess([partyNow, shouldPush, disabled = Value::list(std::move(disabled)), done = std::move(done),
                            guard = _life.guard()](const Value& allowed) {
        // If the screen is gone by now, nothing is saved and done is not called.
        if (guard.expired()) return;
        if (!allowed.toBool()) {
            // Every switch was built off: nothing to save.
            done();
            return;
        }
        const std::shared_ptr<User> user = player();
        // Must be read before the save below, as the comparison needs the old setting. Without a
        // user it counts as on, but applyPartyChange() then does nothing.
        const bool partyBefore = user ? user->getLocalSettings().isPartyCategoryEnabled() : true;
        SettingsController::instance().setShouldSaveAdvanceSettingsOnServer(
            Value::object({{"shouldPush", shouldPush}, {"disabledNotifCategories", disabled}}),
            [partyBefore, partyNow, done] {
                applyPartyChange(partyBefore, partyNow);
                done();
            });
    });
}

void NotificationsSettings::leave() {
    UIUtils::playClick();
    // The navigation waits for save() to report back; with notifications off on the device, that
    // happens as soon as the device answers.
    save([] {
        if (IGameHost* host = IGameHost::installed()) {
            host->removeLoadingScreen();
            host->showPreviousScreen();
        }
    });
}

void NotificationsSettings::onPartySubtitle() {
    UIUtils::playClick();
    // Saves like leave(), so the party switch is applied before the party screen is opened over
    // this state.
    save([] {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        if (ScreenManager* s = ScreenManager::installedManager()) s->setupPartyNotificationSettingsScreen();
    });
}

// --- Transitions

void NotificationsSettings::prepareForTransitionAsComplete() {
    // The badge has done its work once the screen is fully shown, so it is cleared and stored. The
    // refresh started by build() took its own copy of the flag, so its banner can still appear.
    if (const std::shared_ptr<User> user = player(); user && user->getLocalSettings().shouldShowNotifSettingsBadge) {
        user->getLocalSettings().shouldShowNotifSettingsBadge = false;
        user->storeLocally();
    }
    if (const auto registry = NativeServiceRegistry::instance())
        if (const auto& app = registry->nativeApplicationManager())
            app->onActivate().add([this] { refresh(true); }, _shownLife);
    if (_body)
        if (auto subtitle = _body->getDescendant("partySubtitle"))
            subtitle->addEventListener(MouseEvent::CLICK, [this] { onPartySubtitle(); }, _shownLife);
}

void NotificationsSettings::prepareForTransitionOut() { stopListening(); }

void NotificationsSettings::stopListening() {
    // Ends the orientation, foreground and subtitle listeners together. An arrival on the stage
    // brings back the first; the other two are added by prepareForTransitionAsComplete().
    _shownLife.end();
    removeScrolling();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = {};
}

void NotificationsSettings::onOrientationChange() {
    makeHeader();
    // Works on the header just made, so it has to follow makeHeader().
    placeForTablet();
    setUpScrolling();
}

}  // namespace qx
