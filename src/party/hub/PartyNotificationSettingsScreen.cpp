/*
 * Lets the player choose which party types are displayed and which send reminders, with one panel
 * per type. Choices live in the panels, and reminder choices also in _notifyCache, until leave()
 * reads the panels, stores both lists on the user and tells the party service. Whether reminders
 * are possible at all is asked asynchronously, so nearly every step continues in a callback that
 * first checks a guard of the current showing. Switching a bell on may lead through the settings
 * category, the device permission and the notification channel. Leaving with notifications off can
 * first offer to turn them on.
 */
#include "party/hub/PartyNotificationSettingsScreen.h"

#include <algorithm>
#include <set>

#include "core/async/TriggerFuture.h"
#include "core/native/DeviceUtil.h"
#include "core/native/INativeApplication.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/badges/BadgeConfig.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/logic/PartyService.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/TrackerController.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(PartyNotificationSettingsScreen, "party.hub");
QX_REGISTER_INTERFACE(PartyNotificationSettingsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyNotificationSettingsScreen, MobilePartyHeaderScreen);

namespace qx {

namespace {

constexpr double HEADER_HEIGHT = 100;

// Null without a session or a user; callers then fall back to defaults, such as every type
// displayed and no reminders.
std::shared_ptr<User> partyNotificationSettingsScreenPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

using PartyReminderSwitch::canGetPartyNotifications;
using PartyReminderSwitch::pushManager;

INativeApplication* application() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->nativeApplicationManager().get() : nullptr;
}

// A failed answer counts as no.
bool isTrue(const Either& answer) { return answer.isRight() && answer.getRight().toBool(); }

bool partyCategoryEnabled() {
    const auto user = partyNotificationSettingsScreenPlayer();
    // Without a user the category counts as enabled, so nobody tries to switch it on.
    return !user || user->getLocalSettings().isPartyCategoryEnabled();
}

// Saves the settings with "party" taken out of the disabled categories; done runs when saved.
void enablePartyCategory(std::function<void()> done = {}) {
    ISettingsController* settings = UIUtils::settingsController();
    // done runs even when there is nothing to save to; otherwise a caller that waits for it would
    // never go on.
    if (!settings) {
        if (done) done();
        return;
    }
    Value categories = Value::list();
    for (const std::string& category : settings->getDisabledNotifCategories({"party"})) categories.push(Value(category));
    settings->setShouldSaveAdvanceSettingsOnServer(Value::object({{"disabledNotifCategories", categories}}), std::move(done));
}

void track(bool activated, const std::string& type) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    if (activated)
        tracker->partyReminderActivated(type, PartyNotificationSettingsScreen::TRACKING_NAME);
    else
        tracker->partyReminderDeactivated(type, PartyNotificationSettingsScreen::TRACKING_NAME);
}

void tooltip(const std::string& type, bool on) {
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showPartyNotifTooltip(type, on);
}

// The stage width in the screen's unscaled units: 1280 pixels at a ratio of 2 give 640.
double designWidth() { return UIUtils::stageWidth() / UIUtils::widthScaleRatio; }
double topInset() { return MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio; }

}  // namespace

PartyNotificationSettingsScreen::PartyNotificationSettingsScreen() = default;

PartyNotificationSettingsScreen::~PartyNotificationSettingsScreen() {
    _shown.end();
    _life.end();
}

std::string PartyNotificationSettingsScreen::headerType() const { return IPartyHeaderView::TYPE_TEXT; }

std::string PartyNotificationSettingsScreen::headerText() const {
    return TextCase::toUpper(UIUtils::translate("PARTY_FILTERING_HEADER"));
}

void PartyNotificationSettingsScreen::init() { build(); }

// Creates the static parts: the scrolled container with its info text, the header bar and the
// inset strip. Panels come later from setup(), which needs _listTop and _scrollContainer from
// here.
void PartyNotificationSettingsScreen::build() {
    const double r = UIUtils::widthScaleRatio;
    setScaleX(r);
    setScaleY(r);
    const double inset = topInset();
    // Tablets get a centred column of 640: a design width of 1024 gives an offset of 192. The
    // lower limit of 0 keeps a narrower screen from shifting to the left.
    const double contentX = DeviceUtil::isTablet() ? std::max(0.0, (designWidth() - 640) / 2) : 0;

    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setName("scrollContainer");
    _scrollContainer->setX(contentX);
    _scrollContainer->setY(HEADER_HEIGHT + inset);
    addChild(_scrollContainer);

    _info = ClipLibrary::instance().create(INFO_LINKAGE);
    if (_info) {
        _info->setX(ROW_SPACING);
        _info->setY(ROW_SPACING);
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(_info->getDescendantAs<TextField>("textfield"), "PARTY_NOTIFICATIONS_INFO", {}, false);
        _scrollContainer->addChild(_info);
    }
    // The first panel's y: one spacing below the info text, or two spacings from the top when the
    // info clip is missing.
    _listTop = (_info ? _info->y() + _info->height() : ROW_SPACING) + ROW_SPACING;

    // The screen's own bar, above the scrolled content.
    IPartyHeaderView* header = setupHeader(true);
    if (auto bar = header ? std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip()) : nullptr) {
        bar->setX(contentX);
        bar->setY(inset);
        addChild(bar);
        if (contentX > 0 && bar->numChildren() > 0) {
            const DisplayObjectPtr background = bar->getChildAt(0);
            // The bar is shifted with the column, so its background goes back by the same amount
            // to span the whole width, and the back button moves to the screen's edge.
            background->setX(-contentX);
            background->setWidth(designWidth());
            if (auto back = bar->getChildByName("backButton")) back->setX(-contentX + back->x());
        }
    }
    if (inset > 0) addChild(UIUtils::createIPhoneXPaddingShape(0, designWidth(), inset, BGCOLOR_BLUE));

    // Starts the cache from the user's stored choices. A type that is absent counts as switched
    // off.
    if (const auto user = partyNotificationSettingsScreenPlayer())
        for (const std::string& type : user->partyTypesToNotify()) _notifyCache[type] = true;
}

void PartyNotificationSettingsScreen::setup() {
    _leaving = false;
    canGetPartyNotifications()->onResult([this, guard = _shown.guard()](const Either& answer) {
        // The answer may come after the screen is gone, so the guard is checked before this is
        // used. The other callbacks here follow the same pattern.
        if (guard.expired()) return;
        // Remembered as the state before any toggle; finishSwitchingOn() compares with it to see
        // whether notifications have just become possible.
        _wasEnabled = isTrue(answer);
        // Must exist before the panels are filled, because updateScrollBounds() attaches nothing
        // without a scroller.
        if (!_scroller) {
            _scroller = std::make_shared<ScrollController>();
            _scroller->setHorizontalScrollingEnabled(false);
        }
        setPartyTypesToNotify();
        addBackButtonSignal();
        // Good for one press only; onBack() connects it again if the screen stays open for the
        // popup.
        _back = onBackClicked().addOnce([this] { onBack(); });
        if (INativeApplication* app = application())
            _foreground = app->onActivate().add([this](const EventPtr&) { refreshBells(); });
    });
}

// Ends the showing: guards already handed out expire, which makes pending answers drop out, and
// the signals that capture this are disconnected.
void PartyNotificationSettingsScreen::teardown() {
    _shown.end();
    _back.disconnect();
    _foreground.disconnect();
    _deviceWait.disconnect();
    if (_scroller) {
        _scroller->removeScrollControll();
        _scroller->removeAllEventListeners();
        _scroller.reset();
    }
}

// Panels are removed from the end of the list, each through removePanel(), so their signals and
// clips are released as well.
void PartyNotificationSettingsScreen::destroy() {
    while (!_panels.empty()) removePanel(*_panels.back());
    _orientation.disconnect();
    MobilePartyHeaderScreen::destroy();
}

void PartyNotificationSettingsScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { rebuild(); });
}

void PartyNotificationSettingsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

// Lays the screen out again after a change of orientation. teardown() comes first so that no
// pending callback touches the panels being removed. The cache and the type list are cleared
// because build() and setup() fill them again.
void PartyNotificationSettingsScreen::rebuild() {
    teardown();
    while (!_panels.empty()) removePanel(*_panels.back());
    resetHeader();
    UIUtils::removeChildren(*this);
    _typesComputed = false;
    _notifyCache.clear();
    build();
    drawBG();
    setup();
}

// --- Panels

void PartyNotificationSettingsScreen::setPartyTypesToNotify() {
    // The sorted list of types is made once and reused until rebuild() clears the mark. Hidden
    // types are left out.
    if (!_typesComputed) {
        std::vector<PartyBadgePtr> types;
        for (const std::string& id : BadgeConfig::getBadgeIDs(false))
            if (!BadgeConfig::isHiddenBadge(id)) types.push_back(std::make_shared<PartyBadge>(id, 0, 0, 0));
        _partyTypes = PartyBadge::sortByName(std::move(types));
        _typesComputed = true;
    }
    buildPanels();
    canGetPartyNotifications()->onResult([this, guard = _shown.guard()](const Either& answer) {
        if (guard.expired()) return;
        const bool possible = isTrue(answer);
        const auto user = partyNotificationSettingsScreenPlayer();
        // Panel i belongs to type i. Both sizes are checked because buildPanels() stops early when
        // a clip cannot be created.
        for (std::size_t i = 0; i < _panels.size() && i < _partyTypes.size(); ++i) {
            const std::string& type = _partyTypes[i]->genreId();
            // The badge goes first, as it sets the tint that the display state then uses or
            // replaces.
            _panels[i]->setBadge(_partyTypes[i]);
            _panels[i]->setDisplaySelected(!user || user->shouldDisplayPartyType(type));
            // A stored reminder choice shows as on only while notifications are possible.
            _panels[i]->setNotifySelected(possible && user && user->shouldNotifyPartyType(type));
        }
        updateScrollBounds();
    });
}

// Matches the number of panels to the number of types, dropping extra ones from the end and adding
// what is missing.
void PartyNotificationSettingsScreen::buildPanels() {
    while (_panels.size() > _partyTypes.size()) removePanel(*_panels.back());
    while (_panels.size() < _partyTypes.size()) {
        const MovieClipPtr clip = ClipLibrary::instance().create(PANEL_LINKAGE);
        if (!clip) return;
        const std::size_t index = _panels.size();
        clip->setX(ROW_SPACING);
        // Each panel sits one height plus one spacing below the last: with _listTop at 200, a
        // height of 100 and a spacing of 20, the third is at 200 + 2 * 120 = 440.
        clip->setY(_listTop + static_cast<double>(index) * (clip->height() + ROW_SPACING));
        auto panel = std::make_unique<PartyNotificationBadgeView>(clip);
        panel->clicked.add([this](PartyNotificationBadgeView& view) { onPanelClicked(view); }, _life);
        // On the web the bell is hidden and its signal is left unconnected.
        if (DeviceUtil::isWeb())
            panel->hideNotificationToggle();
        else
            panel->notifyToggled.add([this](PartyNotificationBadgeView& view) { onNotifyToggled(view); }, _life);
        _scrollContainer->addChild(clip);
        _panels.push_back(std::move(panel));
    }
}

// Destroys the panel, so the reference passed in is dangling afterwards. The signals and the
// clip's parent are dealt with before the erase, while the object still exists.
void PartyNotificationSettingsScreen::removePanel(PartyNotificationBadgeView& panel) {
    panel.clicked.removeAll();
    panel.notifyToggled.removeAll();
    if (const auto& clip = panel.sprite(); clip && clip->parent()) clip->parent()->removeChild(clip);
    const auto it = std::find_if(_panels.begin(), _panels.end(), [&](const auto& p) { return p.get() == &panel; });
    if (it != _panels.end()) _panels.erase(it);
}

void PartyNotificationSettingsScreen::updateScrollBounds() {
    if (!_scrollContainer) return;
    double bottom = 0;
    if (!_panels.empty() && _panels.back()->sprite()) {
        const auto& last = _panels.back()->sprite();
        bottom = last->y() + last->height() + ROW_SPACING;
    }
    if (!_bottomEdge) {
        _bottomEdge = std::make_shared<Shape>();
        _bottomEdge->setName("bottomEdge");
        _scrollContainer->addChild(_bottomEdge);
    }
    _bottomEdge->graphics().clear();
    _bottomEdge->graphics().beginFill(0xFFFFFF, 0);
    _bottomEdge->graphics().drawRect(0, 0, 1, 1);
    _bottomEdge->graphics().endFill();
    _bottomEdge->setY(bottom);
    if (!_scroller) return;
    // Any earlier attachment is released first, so repeated calls replace the bounds instead of
    // adding a second control.
    _scroller->removeScrollControll();
    // In this scaled screen's own units, as the scroller reads its window and presses.
    const double r = UIUtils::widthScaleRatio;
    const double top = _scrollContainer->y();
    // The window runs from the container's top to the bottom of the screen: a stage height of 1920
    // at a ratio of 2 with top at 100 gives a window 860 high.
    const Rectangle viewport{0, top, UIUtils::stageWidth() / r, UIUtils::stageHeight() / r - top};
    Rectangle content = _scrollContainer->getBounds(_scrollContainer.get());
    // Leaves one spacing of room under the content at the end of the scroll.
    content.height += ROW_SPACING;
    _scroller->addScrollControll(_scrollContainer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                 viewport, content);
}

// Redraws the bells from the cache, not from the user's stored choices, so changes not yet saved
// are kept. When notifications are off every bell shows off, but the cache is untouched and the
// bells return once notifications are possible.
void PartyNotificationSettingsScreen::refreshBells() {
    canGetPartyNotifications()->onResult([this, guard = _shown.guard()](const Either& answer) {
        if (guard.expired()) return;
        const bool possible = isTrue(answer);
        for (const auto& panel : _panels) {
            if (!panel->badge()) continue;
            const auto cached = _notifyCache.find(panel->badge()->genreId());
            panel->setNotifySelected(possible && cached != _notifyCache.end() && cached->second);
        }
    });
}

// Hiding a type switches its bell off at once. Showing a type switches the bell on only if the
// answer says notifications are possible.
void PartyNotificationSettingsScreen::onPanelClicked(PartyNotificationBadgeView& panel) {
    UIUtils::playClick();
    if (panel.displaySelected()) {
        panel.setDisplaySelected(false);
        panel.setNotifySelected(false);
        return;
    }
    panel.setDisplaySelected(true);
    canGetPartyNotifications()->onResult([this, guard = _shown.guard(), view = &panel](const Either& answer) {
        if (guard.expired()) return;
        // The pointer is only compared with the existing panels before use, since the panel may
        // have been removed while the answer was pending.
        for (const auto& p : _panels)
            if (p.get() == view) view->setNotifySelected(isTrue(answer));
    });
}

// Switching off needs no permission and finishes at once. Switching on checks the party category,
// the device permission and the channel in turn, and reaches finishSwitchingOn() only if the
// needed steps succeed.
void PartyNotificationSettingsScreen::onNotifyToggled(PartyNotificationBadgeView& panel) {
    if (!panel.badge()) return;
    // Copied because the callbacks below may run after the panel is gone.
    const std::string type = panel.badge()->genreId();
    if (panel.notifySelected()) {
        _notifyCache[type] = false;
        UIUtils::playClick();
        panel.setNotifySelected(false);
        track(false, type);
        tooltip(type, false);
        return;
    }
    canGetPartyNotifications()->onResult([this, guard = _shown.guard(), type](const Either& answer) {
        if (guard.expired()) return;
        // Taken before the category is enabled, so that finishSwitchingOn() can tell whether this
        // toggle made notifications possible.
        _wasEnabled = isTrue(answer);
        if (!partyCategoryEnabled()) enablePartyCategory();
        UIUtils::playClick();
        IPushNotificationManager* push = pushManager();
        const FuturePtr device = push ? push->nativeNotificationsEnabled() : Future::completed(Value(false));
        device->onResult([this, guard, push, type](const Either& native) {
            if (guard.expired()) return;
            // The device allows notifications but the party channel is off, so the player is sent
            // to that channel's settings. Without a screen manager the failed future leads
            // straight to the refresh.
            if (isTrue(native) && push && !push->isNativeChannelEnabled("party")) {
                ScreenManager* screens = ScreenManager::installedManager();
                const FuturePtr popup = screens
                                            ? screens->showDeviceNotificationSettingsPopUp("party", UIUtils::translate("PARTY_BTN"))
                                            : Future::failed();
                popup->onResult([this, guard, type](const Either& accepted) {
                    if (guard.expired()) return;
                    if (accepted.isRight()) finishSwitchingOn(type);
                    // Runs whether or not the step succeeded, so the bell ends up matching the
                    // cache and the current permission.
                    refreshBells();
                });
                return;
            }
            // The device blocks notifications as a whole, so its own step must end before the type
            // is switched on.
            if (!isTrue(native)) {
                deviceStep()->onResult([this, guard, type](const Either& stepped) {
                    if (guard.expired()) return;
                    if (stepped.isRight()) finishSwitchingOn(type);
                    refreshBells();
                });
                return;
            }
            finishSwitchingOn(type);
            refreshBells();
        });
    });
}

void PartyNotificationSettingsScreen::finishSwitchingOn(const std::string& type) {
    canGetPartyNotifications()->onResult([this, guard = _shown.guard(), type](const Either& answer) {
        if (guard.expired()) return;
        const auto user = partyNotificationSettingsScreenPlayer();
        // If types A and B were stored while notifications were off and the player now switches on
        // C, the cache and the stored list hold only C.
        if (!_wasEnabled && isTrue(answer)) {
            // Notifications just became possible: this type alone is notified from now on.
            _notifyCache.clear();
            _notifyCache[type] = true;
            if (user)
                user->updatePartyTypesToNotifyAndDisplay({type}, user->partyTypesToDisplay())->onSuccess([](const Value& changed) {
                    // The service is told only when the stored lists really changed.
                    if (!changed.toBool()) return;
                    if (PartyService* service = PartyService::installed()) service->updatePartyTypesToNotifyAndDisplay();
                });
            // From now on a further type is added to the list instead of replacing it.
            _wasEnabled = true;
        }
        _notifyCache[type] = true;
        for (const auto& panel : _panels)
            if (panel->badge() && panel->badge()->genreId() == type) panel->setNotifySelected(true);
        track(true, type);
        tooltip(type, true);
    });
}

// --- Leaving

FuturePtr PartyNotificationSettingsScreen::deviceStep() {
    // Completes once the player has had the chance to allow notifications on the device. It
    // carries no verdict, so callers ask about the permission again.
    auto step = std::make_shared<TriggerFuture>();
    IPushNotificationManager* push = pushManager();
    const FuturePtr native = push ? push->nativeNotificationsEnabled() : Future::completed(Value(false));
    native->onResult([this, guard = _shown.guard(), push, step](const Either& answer) {
        if (guard.expired()) return;
        // There is nothing to wait for when the device already allows notifications or there is no
        // push manager.
        if (isTrue(answer) || !push) {
            step->complete();
            return;
        }
        push->checkDeviceNotifSettingsWithPopup();
        // The player comes back from the device's settings (or not): the next return to the
        // foreground ends the step.
        if (INativeApplication* app = application())
            _deviceWait = app->onActivate().addOnce([step](const EventPtr&) { step->complete(); });
        else
            step->complete();
    });
    return step;
}

void PartyNotificationSettingsScreen::onBack() {
    if (_leaving) return;
    canGetPartyNotifications()->onResult([this, guard = _shown.guard()](const Either& answer) {
        if (guard.expired()) return;
        const auto user = partyNotificationSettingsScreenPlayer();
        // The offer is skipped when notifications work, when there is no user to store choices
        // for, or when the popup has been seen before.
        if (isTrue(answer) || !user || user->hasFlag(SEEN_NOTIF_POPUP)) {
            leave();
            return;
        }
        // While the sequence waits (above all on the device's settings), a back press leaves.
        addBackButtonSignal();
        _back = onBackClicked().addOnce([this] { leave(); });
        // Success and failure both end in leave(). If a back press has already called it, its own
        // check makes the second call do nothing.
        notificationsOffSequence()->onResult([this, guard](const Either&) {
            if (!guard.expired()) leave();
        });
    });
}

FuturePtr PartyNotificationSettingsScreen::notificationsOffSequence() {
    auto done = std::make_shared<TriggerFuture>();
    // Marked before the popup opens, so declining it also counts as having seen it.
    UserFlagsController::instance().setFlag(SEEN_NOTIF_POPUP, Value(true));
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) {
        done->fail();
        return done;
    }
    const Guard guard = _shown.guard();
    const auto ended = [done] { done->fail(); };
    screens
        ->showTwoButtonPopupWithFuture("PARTY_NOTIFS_OFF_POPUP_TITLE", "PARTY_NOTIFS_OFF_POPUP_TEXT", "TURN_ON", "NO_THANKS",
                                       "notificationsOff")
        ->onError(ended)
        ->onSuccess([this, guard, done, ended] {
            // Repeated after every wait: the player may have left in the meantime, and the rest of
            // the sequence must then not change panels or open popups.
            if (guard.expired() || _leaving) return ended();
            // Gives both branches one future to continue from, whether or not the category has to
            // be saved.
            auto saved = std::make_shared<TriggerFuture>();
            if (!partyCategoryEnabled()) {
                if (ScreenManager* s = ScreenManager::installedManager()) s->showLoadingScreen();
                enablePartyCategory([saved] {
                    if (ScreenManager* s = ScreenManager::installedManager()) s->removeLoadingScreen();
                    saved->complete();
                });
            } else {
                saved->complete();
            }
            saved->onSuccess([this, guard, done, ended] {
                if (guard.expired() || _leaving) return ended();
                deviceStep()->onSuccess([this, guard, done, ended] {
                    if (guard.expired() || _leaving) return ended();
                    // Asked again, because coming back from the device's settings does not mean
                    // that permission was given.
                    canGetPartyNotifications()->onResult([this, guard, done, ended](const Either& answer) {
                        if (guard.expired() || _leaving || !isTrue(answer)) return ended();
                        for (const auto& panel : _panels) {
                            // Only displayed types get their bell switched on; the hidden ones
                            // stay off.
                            if (!panel->displaySelected() || !panel->badge()) continue;
                            panel->setNotifySelected(true);
                            _notifyCache[panel->badge()->genreId()] = true;
                        }
                        ScreenManager* s = ScreenManager::installedManager();
                        // Without a screen manager the sequence still counts as successful and
                        // just skips the confirmation.
                        if (!s) return done->complete();
                        s->showOneButtonPopupWithFuture("PARTY_NOTIFS_ON_POPUP_TITLE", "PARTY_NOTIFS_ON_POPUP_TEXT",
                                                        "USER_BLOCKED_POPUP_THANKS", false, false, "notificationsOn")
                            ->onResult([done](const Either&) { done->complete(); });
                    });
                });
            });
        });
    return done;
}

void PartyNotificationSettingsScreen::leave() {
    if (_leaving) return;
    // Set before anything asynchronous starts, so a second press does nothing and a running offer
    // sequence stops at its next check.
    _leaving = true;
    _back.disconnect();
    _deviceWait.disconnect();
    canGetPartyNotifications()->onResult([this, guard = _shown.guard()](const Either& answer) {
        if (guard.expired()) return;
        const bool possible = isTrue(answer);
        std::vector<std::string> notify;
        std::vector<std::string> display;
        for (const auto& panel : _panels) {
            if (!panel->badge()) continue;
            // With A displayed and its bell on, B displayed only and C hidden, notify is {A} and
            // display is {A, B}. If notifications are not possible, notify is stored empty
            // whatever the bells show.
            if (possible && panel->notifySelected()) notify.push_back(panel->badge()->genreId());
            if (panel->displaySelected()) display.push_back(panel->badge()->genreId());
        }
        // Captures nothing of the screen, so the saving steps below can finish and go back without
        // checking the guard again.
        const auto back = [] {
            if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
        };
        const auto user = partyNotificationSettingsScreenPlayer();
        if (!user) return back();
        user->updatePartyTypesToNotifyAndDisplay(notify, display)->onResult([back](const Either& changed) {
            PartyService* service = PartyService::installed();
            // Without a change, or without a service to tell, the player goes back at once.
            if (!isTrue(changed) || !service) return back();
            ScreenManager* screens = ScreenManager::installedManager();
            if (screens) screens->showLoadingScreen();
            // Either outcome removes the loading screen and goes back, so a failed request does
            // not hold the player here.
            service->updatePartyTypesToNotifyAndDisplay()->onResult([back](const Either&) {
                if (ScreenManager* s = ScreenManager::installedManager()) s->removeLoadingScreen();
                back();
            });
        });
    });
}

}  // namespace qx
