/*
 * Keeps one current screen and at most one popup, and stacks five layers on the stage: screens,
 * dimming overlay, loading screen, popups, then notifications with tooltips. A screen request
 * enters through setCurrentScreen, which may drop it, hold it until a loading step finishes, or
 * pass it to runChange; that method updates the history, clears popup and loading screen, starts
 * the animator, reports the page view and finally signals listeners. Popups share one overlay
 * sprite with the loading screen, and native texts are frozen per reason so that closing one does
 * not release what the other still holds. Callbacks that may fire late hold a guard from _life and
 * test it before they touch the manager.
 */
#include "ui/navigation/ScreenManager.h"

#include <algorithm>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IAdManager.h"
#include "core/native/IAlertManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "platform/StartupPhase.h"
#include "platform/WebHostPage.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/clips/ClipLibrary.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/IInterstitialManager.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/UserStatusService.h"
#include "server/MobileAuthController.h"
#include "tracking/IPageContextTracking.h"
#include "tracking/IPageTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/INativeTextRegistry.h"
#include "ui/ITranslationManager.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/DedicatedLoadingScreen.h"
#include "ui/navigation/IFTUEScreenDefinitions.h"
#include "ui/navigation/IHomeScreenReveal.h"
#include "ui/navigation/IPlaylistTipScreen.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/navigation/IWelcomeLoadingSteps.h"
#include "ui/navigation/IntroAnimationWrapperScreen.h"
#include "ui/navigation/LoadingScreen.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/TwoButtonPopup.h"
#include "ui/screens/transitions/ScreenAnimator.h"
#include "ui/screens/transitions/ScreenAnimatorEvent.h"

namespace qx {

namespace {

// Registered names of the feature classes the manager asks about.
constexpr const char* HOME_SCREEN_INTERFACE = "PvpListScreen";
// The class showPlayScreen builds. Whether a screen counts as home for history, banner and
// isPlayScreen is decided by HOME_SCREEN_INTERFACE instead, so a home class has to answer to that
// name as well.
constexpr const char* HOME_SCREEN = "HomeScreen";
constexpr const char* DAILY_BONUS_SCREEN = "DailyBonusScreen";
constexpr const char* SPECIAL_EVENT_SCREEN = "ISpecialEventScreen";
constexpr const char* WELCOME_BASE_SCREEN = "SimpleWelcomeBaseScreen";
constexpr const char* WELCOME_LOADING_SCREEN = "SimpleWelcomeBaseLoadingScreen";
constexpr const char* PICK_A_PLAYLIST_SCREEN = "PickAPlaylistScreen";
constexpr const char* FTUE_SCREEN_BASE = "FTUEScreenBase";
constexpr const char* ACHIEVEMENT_NOTIFICATION = "AchievementNotification";
constexpr const char* DEBUG_BAR = "DebugBar";

// Tooltip timing, seconds.
constexpr double TOOLTIP_RISE_TIME = 0.25;
// Together with the rise and the sink, a tooltip made by animateTooltip lasts 0.25 + 1.25 + 0.25 =
// 1.75 seconds.
constexpr double TOOLTIP_STAY_TIME = 1.25;
constexpr double TOOLTIP_SINK_TIME = 0.25;
constexpr double TOOLTIP_BOTTOM_MARGIN = 30;
constexpr double PARTY_TOOLTIP_FPS = 60;
// Achievement notification movement on safe-area phones, seconds.
constexpr double NOTIFICATION_IN_TIME = 0.25;
// Counted from the moment both notification tweens are created, not from the end of the first: the
// notification arrives by 0.25, rests until 2.5 and is out at 3.0 seconds.
constexpr double NOTIFICATION_OUT_DELAY = 2.5;
constexpr double NOTIFICATION_OUT_TIME = 0.5;
constexpr double LOADING_OVERLAY_ALPHA = 0.9;

// False for null, so callers can ask about _currentPopUp without checking that a popup is up.
bool is(const DisplayObjectPtr& object, const char* name) {
    return object && ClassName::implements(*object, name);
}

// Without a translation manager the key itself is returned, so the caller still gets a visible
// text.
std::string translate(const std::string& key, const Value& values = {}) {
    auto* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

// The native alert service, when the device has one.
IAlertManager* nativeAlerts() {
    // The result is a plain pointer that the registry's service owns. Use it at once, as both
    // popup methods do, and do not store it.
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->alertManager().get() : nullptr;
}

// Clamps the index to the number of children, so a nearly empty stage does not get an index past
// its end. On an empty stage the layers asked for at 1 to 5 land at 0 to 4, still in the same
// order.
void insertAt(Stage& stage, const DisplayObjectPtr& child, int index) {
    stage.addChildAt(child, std::min(index, stage.numChildren()));
}

}  // namespace

// The current screen starts as a plain Sprite rather than null. setCurrentScreen and runChange
// dereference it without a check, so it has to point to something from the first change on.
ScreenManager::ScreenManager(std::shared_ptr<Stage> stage)
    : _currentScreen(std::make_shared<Sprite>()), _stage(std::move(stage)), _screenAnimator(std::make_unique<ScreenAnimator>()) {
    _animatorComplete = _screenAnimator->addEventListener(ScreenAnimatorEvent::TRANSITION_COMPLETE,
                                                          [this] { onAnimatorTransitionComplete(); });
    // runChange never adds a screen to a layer itself. It hands the old and the new screen to the
    // animator, which works on this layer.
    _screenAnimator->screensLayer = _currentScreenLayer;
    redrawOverlay();
    if (_stage) {
        // Starts at 1, which leaves a child already at index 0 of the stage beneath the layers.
        // The list order is the stacking order: a popup covers the loading screen, and
        // notifications cover both.
        int index = 1;
        for (const auto& layer : {_currentScreenLayer, _overlayLayer, _loadingScreenLayer, _popupLayer, _notificationLayer})
            insertAt(*_stage, layer, index++);
    }
    _onCurrentScreenHasChanged.add([this] { updateAd(); }, _life);
    shopPopupController();
    // Done after the layers and listeners are set up, so code that reaches the manager through
    // installed() finds them in place.
    IScreenManager::install(this);
    IScreenChangeSource::install(this);
}

// Uninstalls only itself. If another manager was installed in the meantime, that one stays
// reachable when this one goes.
ScreenManager::~ScreenManager() {
    if (IScreenManager::installed() == this) IScreenManager::install(nullptr);
    if (IScreenChangeSource::installed() == this) IScreenChangeSource::install(nullptr);
    _tooltipTimeline.kill();
    _overlayTween.kill();
}

// The end of a transition is announced twice, first as an event and then through the
// transitionComplete signal, so listeners of either kind hear of it.
void ScreenManager::onAnimatorTransitionComplete() {
    dispatchEvent(std::make_shared<ScreenManagerEvent>(ScreenManagerEvent::TRANSITION_COMPLETE));
    transitionComplete.dispatch();
}

// --- Current screen, transitions and history

void ScreenManager::setCurrentScreen(const ScreenPtr& screen, bool keepPreviousScreen, int transition,
                                     bool navigatingBack, bool forceAnimationTransitionBack) {
    if (!screen) return;
    // While the deprecated notice is shown, only screens of the welcome family get through; other
    // requests are dropped without a log entry.
    if (SessionController::instance().deprecatedShown() && !is(screen, WELCOME_BASE_SCREEN)) return;
    const auto& current = *_currentScreen;
    const auto& next = *screen;
    // Compares exact classes, not instances. A second screen of the class already showing is
    // ignored even if it was built with different arguments.
    if (typeid(current) == typeid(next)) return;
    // The caller's wish is overridden for two kinds of screen: home is always kept when left, and
    // a special event screen other than the daily bonus is never kept. The changed value also
    // reaches the animator later.
    if (is(_currentScreen, HOME_SCREEN_INTERFACE))
        keepPreviousScreen = true;
    else if (is(_currentScreen, SPECIAL_EVENT_SCREEN) && !is(_currentScreen, DAILY_BONUS_SCREEN))
        keepPreviousScreen = false;
    // Leaving the welcome loading screen for anything but the three welcome screens has to wait
    // for its running step. The dynamic_cast makes sure the screen can report that step; if it
    // cannot, the change runs at once.
    if (is(_currentScreen, WELCOME_LOADING_SCREEN) && !is(screen, "WelcomeBackScreen") &&
        !is(screen, "WelcomeScreen") && !is(screen, "PasswordScreen") &&
        dynamic_cast<IWelcomeLoadingSteps*>(_currentScreen.get())) {
        // Only the screen is passed on. The waiting change later runs with a push transition and
        // without keeping the previous screen, whatever this call asked for.
        waitForWelcomeLoadingStep(screen);
        return;
    }
    runChange(screen, keepPreviousScreen, transition, navigatingBack, forceAnimationTransitionBack);
}

// Holds a change back until the loading screen completes its next sub-animation. The callback is
// registered once per loading screen, and later requests only join the list.
void ScreenManager::waitForWelcomeLoadingStep(const ScreenPtr& screen) {
    // One callback of the loading screen runs every change asked meanwhile, in order.
    if (_waitingLoadingScreen.lock() == _currentScreen) {
        _changesWaitingForLoadingStep.push_back(screen);
        return;
    }
    // A first request for this loading screen starts a fresh list, so nothing queued for an
    // earlier loading screen can run here.
    _changesWaitingForLoadingStep = {screen};
    _waitingLoadingScreen = _currentScreen;
    const Guard alive = _life.guard();
    auto* loading = dynamic_cast<IWelcomeLoadingSteps*>(_currentScreen.get());
    // Held weakly, so the callback stored by the loading screen does not keep that same screen
    // alive.
    std::weak_ptr<DisplayObject> waitedOn = _currentScreen;
    loading->onCompletedNextSubAnimation([this, alive, waitedOn] {
        if (alive.expired()) return;
        const auto loadingScreen = waitedOn.lock();
        // The changes run only if the loading screen still exists, is the one being waited on and
        // is still current. Otherwise something else has taken over and the callback does nothing.
        if (!loadingScreen || loadingScreen != _waitingLoadingScreen.lock() || loadingScreen != _currentScreen) return;
        // The list and the marker are cleared before the loop, because runChange looks at both.
        // With A and B waiting, A becomes current first and B then replaces it, so the user ends
        // on B.
        auto changes = std::exchange(_changesWaitingForLoadingStep, {});
        _waitingLoadingScreen.reset();
        for (const auto& change : changes) runChange(change, false, ScreenAnimator::TRANSITION_PUSH, false, false);
    });
}

// Carries out a change without the checks of setCurrentScreen. The signal on the first line goes
// out while _currentScreen is still the old screen, so listeners can compare the two.
void ScreenManager::runChange(const ScreenPtr& screen, bool keepPreviousScreen, int transition, bool navigatingBack,
                              bool forceAnimationTransitionBack) {
    _onCurrentScreenWillChange.dispatch(screen, _currentScreen);
    // The daily bonus screen never enters the history, even when the caller asks to keep it, while
    // home enters it even when the caller does not. The transition is stored along so that going
    // back can use the same one.
    if (!is(_currentScreen, DAILY_BONUS_SCREEN) && (keepPreviousScreen || is(_currentScreen, HOME_SCREEN_INTERFACE)))
        pushScreenToHistory(_currentScreen, transition);
    NativeApplicationBackButtonUtil::unregisterBackCallback(nullptr);
    // This copy keeps the old screen alive after the member is overwritten; the animator and the
    // tracking below still need it.
    const ScreenPtr previousScreen = _currentScreen;
    _currentScreen = screen;
    // Runs for the first change only, since the flag is set right after and is not reset here.
    if (!_hasShownAScreen) StartupPhase::firstScreenShown(ClassName::shortName(*screen));
    _hasShownAScreen = true;
    // Changes still waiting on a loading screen that leaves now are dropped.
    if (_waitingLoadingScreen.lock() == previousScreen) {
        _changesWaitingForLoadingStep.clear();
        _waitingLoadingScreen.reset();
    }
    UIUtils::resetToDefaultFrameRate();
    removePopup();
    removeLoadingScreen();
    // Going back and a forced backward animation look the same to the animator: either one sets
    // its last argument.
    _screenAnimator->initAnimation(screen, previousScreen, transition, keepPreviousScreen,
                                   navigatingBack || forceAnimationTransitionBack);
    // Remembers where the user came from. A screen without page tracking is recorded by its text
    // form, such as "[object SomeScreen]", so the next page view still names a source.
    if (const auto* tracked = dynamic_cast<const IPageTracking*>(previousScreen.get()))
        _previousScreenPageTrackingName = tracked->getTrackingName();
    else
        _previousScreenPageTrackingName = ScreenFactory::textOf(*previousScreen);
    if (const auto* tracked = dynamic_cast<const IPageTracking*>(screen.get())) {
        std::optional<PageViewTrackingContext> context;
        if (const auto* withContext = dynamic_cast<const IPageContextTracking*>(tracked))
            context = withContext->getTrackingContext();
        const std::string name = tracked->getTrackingName();
        if (auto* tracker = TrackerController::instance(); tracker && !name.empty()) {
            std::optional<std::string_view> source;
            // The view points into the member string, so _previousScreenPageTrackingName must not
            // change until pageView returns.
            if (_previousScreenPageTrackingName) source = *_previousScreenPageTrackingName;
            tracker->pageView(name, source, context);
        }
    }
    // Comes last so that listeners see the finished state. One of them is updateAd, whose decision
    // depends on the new screen and on popup and loading screen being gone.
    if (_onCurrentScreenHasChanged.numListeners() > 0) _onCurrentScreenHasChanged.dispatch();
}

ScreenManager::ScreenPtr ScreenManager::showScreen(const std::string& className, const std::vector<Value>& arguments,
                                                   bool keepPreviousScreen, int transition, bool navigatingBack,
                                                   bool forceAnimationTransitionBack) {
    // A non-null result means the screen was built, not that it is showing: setCurrentScreen may
    // still have dropped or postponed it.
    auto screen = ScreenFactory::create(className, arguments);
    if (screen) setCurrentScreen(screen, keepPreviousScreen, transition, navigatingBack, forceAnimationTransitionBack);
    return screen;
}

void ScreenManager::pushScreenToHistory(const ScreenPtr& screen, int transition) {
    if (!screen) return;
    _screenHistoryItems.emplace_back(screen, transition);
}

void ScreenManager::showPreviousScreen() {
    if (_screenHistoryItems.empty()) return;
    // The entry is taken off the stack before the change, because the change can push an entry of
    // its own. With history [home, A] and B showing, A is shown, B is not kept and [home] remains.
    ScreenNavigationHistoryItem item = std::move(_screenHistoryItems.back());
    _screenHistoryItems.pop_back();
    setCurrentScreen(item.screen(), false, item.transition, true);
}

ScreenManager::ScreenPtr ScreenManager::getPreviousScreen() {
    // Only looks at the top entry; unlike showPreviousScreen it leaves the history as it is.
    return _screenHistoryItems.empty() ? nullptr : _screenHistoryItems.back().screen();
}

// Home stops the clearing as well as the named class. With [home, A, B], clearing until A leaves
// [home, A], and clearing until a class that is not there leaves [home]. Without either, the
// history ends up empty.
void ScreenManager::clearPreviousScreensUntil(const std::string& screenClass) {
    while (!_screenHistoryItems.empty()) {
        auto& top = _screenHistoryItems.back();
        if (top.isOf(screenClass) || top.isOf(HOME_SCREEN_INTERFACE)) return;
        // Moved out and popped before destroy, so the stack is already consistent if tearing down
        // the screen reaches back into the history. The reference top is no longer valid after the
        // pop.
        ScreenNavigationHistoryItem item = std::move(top);
        _screenHistoryItems.pop_back();
        item.destroy();
    }
}

void ScreenManager::emptyPreviousScreens() {
    while (!_screenHistoryItems.empty()) {
        ScreenNavigationHistoryItem item = std::move(_screenHistoryItems.back());
        _screenHistoryItems.pop_back();
        item.destroy();
    }
}

// Prefers a home screen already in the history to a new one. With [home, A] the history is cut to
// [home], that screen is shown again and the method ends at the isPlayScreen check. Only if home
// is still not current does it build a fresh one.
void ScreenManager::showPlayScreen() {
    if (!_screenHistoryItems.empty()) {
        clearPreviousScreensUntil(HOME_SCREEN_INTERFACE);
        if (!_screenHistoryItems.empty()) showPreviousScreen();
    }
    if (isPlayScreen()) return;
    // What is left in the history belongs to the path being abandoned, so back navigation from the
    // new home must not find it.
    emptyPreviousScreens();
    // From these three screens home slides in with the backward animation, as slideBack is also
    // passed as forceAnimationTransitionBack; from elsewhere it cuts in.
    const bool slideBack = is(_currentScreen, "NewChallengeDetailsScreen") || is(_currentScreen, "ResultScreen") ||
                           is(_currentScreen, "MobilePartyScreen");
    const int transition = slideBack ? ScreenAnimator::TRANSITION_SLIDE : ScreenAnimator::TRANSITION_CUT;
    auto home = ScreenFactory::create(HOME_SCREEN);
    if (!home) return;
    auto* reveal = dynamic_cast<IHomeScreenReveal*>(home.get());
    // While the splash is still on stage, home is prepared and made current beneath it first. The
    // splash opens up only once it reports ready, and home's own startTransition is then tied to
    // that removal.
    if (_introAnimationLayer && _introAnimationLayer->parent() && reveal) {
        reveal->readyForTransition();
        setCurrentScreen(home, false, transition, false, slideBack);
        const Guard alive = _life.guard();
        std::weak_ptr<DisplayObjectContainer> weakHome = home;
        _introAnimationLayer->readyFuture()->onSuccess([this, alive, weakHome] {
            auto shown = weakHome.lock();
            auto* homeReveal = dynamic_cast<IHomeScreenReveal*>(shown.get());
            // Home is held weakly and may be gone by now; the cast then gives null and nothing
            // happens. The guard is tested before the member _introAnimationLayer is read.
            if (alive.expired() || !_introAnimationLayer || !homeReveal) return;
            _introAnimationLayer->removeWithAnimation(IntroAnimationWrapperScreen::ANIMATION_TYPE_CIRCLE_OUT,
                                                      homeReveal->startTransition());
        });
    } else {
        setCurrentScreen(home, false, transition, false, slideBack);
    }
    addDebugBarIfNeeded();
}

void ScreenManager::addDebugBarIfNeeded() {
    // Built at most once, outside the "prod" environment, and only when the class is registered,
    // which avoids asking ClassName for a name it does not know.
    if (_debugBar || !_stage || Vono::environment() == "prod" || !ClassName::isRegistered(DEBUG_BAR)) return;
    _debugBar = std::dynamic_pointer_cast<DisplayObject>(ClassName::create(DEBUG_BAR, {}));
    if (!_debugBar) return;
    _debugBar->setY(MobileDeviceUtil::getPossibleTopOffset());
    // With one child below the layers, these occupy 1 to 5, so 6 puts the bar on top of them.
    insertAt(*_stage, _debugBar, 6);
}

bool ScreenManager::isPlayScreen() const { return is(_currentScreen, HOME_SCREEN_INTERFACE); }

bool ScreenManager::showDailyBonusScreen(bool withTransition) {
    auto screen = ScreenFactory::create(DAILY_BONUS_SCREEN);
    if (!screen) return false;
    // The screen being left is kept, so the player can return to it. With a transition the slide
    // runs backward, since withTransition is also the last argument.
    setCurrentScreen(screen, true, withTransition ? ScreenAnimator::TRANSITION_SLIDE : ScreenAnimator::TRANSITION_CUT,
                     false, withTransition);
    // Drops the splash at once, without its exit animation. If the screen could not be built, the
    // method has already returned and the splash stays.
    removePreloaderIfNeeded();
    return true;
}

ScreenManager::ScreenPtr ScreenManager::showFTUEScreen(const std::string& key, const Value& data) {
    auto* definitions = IFTUEScreenDefinitions::installed();
    const auto className = definitions ? definitions->getScreenClassByKey(key) : std::nullopt;
    ScreenPtr screen;
    if (className) {
        std::vector<Value> arguments;
        if (!data.isNull()) arguments.push_back(data);
        screen = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create(*className, arguments));
    }
    // A missing definitions object, an unknown key, a failed creation and a class outside the FTUE
    // family all end here, with one log entry and a null result.
    if (!screen || !is(screen, FTUE_SCREEN_BASE)) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "no FTUE Screen with key = " + key);
        return nullptr;
    }
    setCurrentScreen(screen, false, ScreenAnimator::TRANSITION_CUT);
    return screen;
}

std::optional<std::string> ScreenManager::getCurrentScreenPageTrackingName() const {
    if (const auto* tracked = dynamic_cast<const IPageTracking*>(_currentScreen.get())) return tracked->getTrackingName();
    return std::nullopt;
}

void ScreenManager::setCacheScreenAsBitmap(bool on) {
    if (_currentScreen) _currentScreen->setCacheAsBitmap(on);
}

void ScreenManager::setupMeListeners() {
    // Drops a listener left from an earlier call, so calling this again before the profile arrives
    // does not handle the update twice. The new one fires for the next update only.
    _meListener.disconnect();
    _meListener = ProfileService::updatedMe().addOnce(
        [this](const MyProfileSummaryPtr&) {
            updateAd();
            if (is(_currentScreen, HOME_SCREEN))
                if (auto* home = dynamic_cast<IHomeScreenReveal*>(_currentScreen.get())) home->onDataUpdated();
        },
        _life);
}

// --- Popups, loading overlay, freezing

void ScreenManager::redrawOverlay() {
    // Cleared and drawn again with the present stage size on each use, so the overlay follows a
    // resized stage and its translucent fills do not pile up.
    auto& g = _overlay->graphics();
    g.clear();
    g.beginFill(OVERLAY_COLOR, OVERLAY_ALPHA);
    g.drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    g.endFill();
}

std::shared_ptr<Sprite> ScreenManager::getOverlay() {
    redrawOverlay();
    return _overlay;
}

// Replaces whatever popup is up, as only one can be current. The old popup and the loading screen
// are removed first, and their overlay with them, before the new state is built.
void ScreenManager::setCurrentPopUp(const DisplayObjectPtr& popup, bool withOverlay) {
    if (!popup) return;
    UIUtils::resetToDefaultFrameRate();
    removePopup();
    removeLoadingScreen();
    // Has to follow removePopup, which releases the texts held under this same reason when another
    // popup was open.
    freezeNativeTexts(FREEZE_NATIVE_TEXTS_REASON_POPUP);
    if (_currentScreen)
        _currentScreen->setCacheAsBitmap(!(is(_currentScreen, HOME_SCREEN_INTERFACE) && DeviceUtil::isAndroid()));
    if (withOverlay) {
        redrawOverlay();
        _overlayLayer->addChild(_overlay);
    }
    _currentPopUp = popup;
    _popupLayer->addChild(popup);
}

// Can be called with no popup open; then only the dismiss callback is unregistered, and no event
// is sent.
void ScreenManager::removePopup() {
    if (_currentPopUp) {
        if (_currentScreen) _currentScreen->setCacheAsBitmap(false);
        _overlayLayer->removeChildren();
        _popupLayer->removeChildren();
        unfreezeNativeTexts(FREEZE_NATIVE_TEXTS_REASON_POPUP);
        // The member is emptied before destroy runs, so a popup whose destroy calls removePopup
        // again finds nothing left to remove.
        const DisplayObjectPtr popup = std::exchange(_currentPopUp, nullptr);
        if (auto* destroyable = dynamic_cast<IDestroyable*>(popup.get())) destroyable->destroy();
        // A popup that removes itself runs its callbacks after this returns: it lives until the
        // next frame.
        UIUtils::delayWithFrames([popup] {}, 1, _life.guard());
        dispatchEvent(std::make_shared<ScreenManagerEvent>(ScreenManagerEvent::POPUP_REMOVED));
    }
    NativeApplicationBackButtonUtil::unregisterDismissCallback();
}

void ScreenManager::showOneButtonPopup(const std::string& title, const std::string& text,
                                       std::function<void()> buttonCallback, const std::string& buttonText, bool error,
                                       bool useNative, const std::optional<std::string>& altGraphicFrame) {
    // If a native alert is wanted but the device has no alert service, the code falls through to
    // the in-app popup. The callback is moved only on the path that returns, so it is still intact
    // below.
    if (useNative) {
        if (auto* alerts = nativeAlerts()) {
            alerts->showAlert(title, text, buttonText, std::move(buttonCallback));
            return;
        }
    }
    // An explicit frame wins over the error flag, which only chooses between the two default
    // pictures.
    const std::string frame = altGraphicFrame ? *altGraphicFrame : (error ? "brokenRecord" : "record");
    setCurrentPopUp(std::make_shared<OneButtonPopup>(title, text, buttonText, std::move(buttonCallback), frame));
}

FuturePtr ScreenManager::showOneButtonPopupWithFuture(const std::string& title, const std::string& text,
                                                      const std::string& buttonText, bool error, bool useNative,
                                                      const std::optional<std::string>& popupType) {
    auto future = std::make_shared<TriggerFuture>();
    // popupType ends up as the picture frame of the popup. The future completes when the button is
    // pressed; this method has no path that fails it.
    showOneButtonPopup(title, text, [future] { future->complete(); }, buttonText, error, useNative, popupType);
    return future;
}

void ScreenManager::showTwoButtonPopup(const std::string& title, const std::string& text,
                                       std::function<void()> buttonYesCallback, std::function<void()> buttonNoCallback,
                                       const std::optional<std::string>& buttonYesText,
                                       const std::optional<std::string>& buttonNoText,
                                       const std::optional<std::string>& popupType, bool useNative,
                                       TextProcessFunction textProcessFunction) {
    if (useNative) {
        if (auto* alerts = nativeAlerts()) {
            // The native alert takes the No button first and the Yes button second. It needs
            // finished texts, so missing ones are translated here, while the in-app popup receives
            // the optional values as they are. popupType and textProcessFunction have no effect on
            // this path.
            alerts->showAlert(title, text, buttonNoText ? *buttonNoText : translate("NO_BTN"), std::move(buttonNoCallback),
                              buttonYesText ? *buttonYesText : translate("YES_BTN"), std::move(buttonYesCallback));
            return;
        }
    }
    setCurrentPopUp(std::make_shared<TwoButtonPopup>(title, text, buttonYesText, std::move(buttonYesCallback),
                                                     buttonNoText, std::move(buttonNoCallback), popupType,
                                                     std::move(textProcessFunction)));
}

FuturePtr ScreenManager::showTwoButtonPopupWithFuture(const std::string& title, const std::string& text,
                                                      const std::optional<std::string>& buttonYesText,
                                                      const std::optional<std::string>& buttonNoText,
                                                      const std::optional<std::string>& popupType, bool useNative,
                                                      TextProcessFunction textProcessFunction) {
    auto future = std::make_shared<TriggerFuture>();
    // Yes completes the future and No fails it, so a caller must handle failure to notice a
    // refusal.
    showTwoButtonPopup(title, text, [future] { future->complete(); }, [future] { future->fail(); }, buttonYesText,
                       buttonNoText, popupType, useNative, std::move(textProcessFunction));
    return future;
}

FuturePtr ScreenManager::showDeviceNotificationSettingsPopUp(const std::string& channelId,
                                                             const std::string& channelName) {
    auto future = std::make_shared<TriggerFuture>();
    showTwoButtonPopup(
        translate("DEVICE_NOTIF_SETTINGS_POPUP_TITLE"),
        translate("DEVICE_NOTIF_CHANNEL_SETTINGS_POPUP_MESSAGE", Value::object({{"channel", channelName}})),
        [future, channelId] {
            // The future completes once the user agrees, even if no push service is there to open
            // the settings. Success therefore says nothing about whether a setting was changed.
            if (auto registry = NativeServiceRegistry::instance()) {
                if (const auto& push = registry->pushNotificationManager()) push->openDeviceNotificationSettings(channelId);
            }
            future->complete();
        },
        [future] { future->fail(); }, translate("DEVICE_NOTIF_SETTINGS_POPUP_YES_BTN"),
        translate("DEVICE_NOTIF_SETTINGS_POPUP_NO_BTN"));
    return future;
}

void ScreenManager::showErrorPopup(const std::string& title, const std::string& msg, std::function<void()> callback,
                                   bool useNative) {
    showOneButtonPopup(title, msg, std::move(callback), translate("OK_BTN"), true, useNative);
}

FuturePtr ScreenManager::showErrorPopupWithFuture(const std::string& title, const std::string& msg, bool useNative) {
    auto future = std::make_shared<TriggerFuture>();
    // Pressing the button fails the future, so code chained to success does not run after an error
    // was shown.
    showErrorPopup(title, msg, [future] { future->fail(); }, useNative);
    return future;
}

FuturePtr ScreenManager::showPopUpWithFuture(const std::string& popupClass, std::vector<Value> arguments) {
    auto future = std::make_shared<TriggerFuture>();
    // The overlay is always appended as the last argument, so a size above 1 means the caller
    // passed something. Arguments {a, b} give the popup [future, [a, b, overlay]]; with none it
    // gets [future] alone, without the overlay.
    arguments.push_back(Value(std::static_pointer_cast<Object>(_overlay)));
    std::vector<Value> built{Value(std::static_pointer_cast<Object>(future))};
    if (arguments.size() > 1) built.push_back(Value::list(std::move(arguments)));
    auto popup = ScreenFactory::create(popupClass, built);
    if (!popup) {
        future->fail(Value("no screen registered for " + popupClass));
        return future;
    }
    setCurrentPopUp(popup, true);
    return future;
}

FuturePtr ScreenManager::showRevive7DayPopup(const Value& item) {
    auto future = std::make_shared<TriggerFuture>();
    // The future is the second constructor argument here, after the item, whereas
    // showPopUpWithFuture puts it first.
    auto popup = ScreenFactory::create("ReviveDay7Popup", {item, Value(std::static_pointer_cast<Object>(future))});
    if (!popup) future->fail(Value("no screen registered for ReviveDay7Popup"));
    else setCurrentPopUp(popup);
    return future;
}

FuturePtr ScreenManager::showReviveStreakPopup() {
    auto future = std::make_shared<TriggerFuture>();
    auto popup = ScreenFactory::create("ReviveStreakPopupV2", {Value(std::static_pointer_cast<Object>(future))});
    if (!popup) future->fail(Value("no screen registered for ReviveStreakPopupV2"));
    else setCurrentPopUp(popup);
    return future;
}

// Covers the screen while something loads. The texts are frozen under their own reason before a
// popup may be removed, so they stay frozen when removePopup releases the popup's hold.
void ScreenManager::showLoadingScreen() {
    freezeNativeTexts(FREEZE_NATIVE_TEXTS_REASON_LOADING_SCREEN);
    if (!_loadingScreen) _loadingScreen = std::make_shared<LoadingScreen>();
    // These five popups stay open under way of loading; any other popup is closed first.
    const bool popupStays = is(_currentPopUp, "CoinShopPopUp") || is(_currentPopUp, "PromoCoinShopPopUp") ||
                            is(_currentPopUp, "PowerUpShopPopUp") || is(_currentPopUp, "TicketShopPopUp") ||
                            is(_currentPopUp, "ClaimRewardsScreen");
    if (!popupStays) removePopup();
    // A fade still running on the shared overlay would otherwise overwrite the alpha set on the
    // next line.
    Tween::killTweensOf(_overlay);
    _overlay->setAlpha(LOADING_OVERLAY_ALPHA);
    redrawOverlay();
    _overlayLayer->addChild(_overlay);
    _loadingScreenLayer->addChild(_loadingScreen);
}

// Also called when no loading screen is up, as part of screen and popup changes. The overlay is
// left alone while a popup is open, because that popup may be using it.
void ScreenManager::removeLoadingScreen() {
    _loadingScreen = nullptr;
    _loadingScreenLayer->removeChildren();
    if (!_currentPopUp) _overlayLayer->removeChildren();
    unfreezeNativeTexts(FREEZE_NATIVE_TEXTS_REASON_LOADING_SCREEN);
}

void ScreenManager::freezeNativeTexts(const std::string& reason) {
    auto& frozen = _frozenNativeTexts[reason];
    auto* registry = INativeTextRegistry::installed();
    if (!registry) return;
    for (const auto& input : registry->retrieveNativeTextByScreen(std::nullopt)) {
        if (!input) continue;
        input->freeze();
        frozen.push_back(input);
    }
}

// Releases one reason, but a text is unfrozen only when no other reason holds it. A field frozen
// for both popup and loading screen stays frozen when the popup closes and is freed when the
// loading screen goes.
void ScreenManager::unfreezeNativeTexts(const std::string& reason) {
    auto it = _frozenNativeTexts.find(reason);
    if (it == _frozenNativeTexts.end()) return;
    const auto released = std::move(it->second);
    // Erased before the other reasons are collected; otherwise this reason would count as still
    // holding its own texts and nothing would be unfrozen.
    _frozenNativeTexts.erase(it);
    std::vector<std::shared_ptr<INativeText>> stillHeld;
    for (const auto& [other, inputs] : _frozenNativeTexts) stillHeld.insert(stillHeld.end(), inputs.begin(), inputs.end());
    for (const auto& input : released)
        if (std::find(stillHeld.begin(), stillHeld.end(), input) == stillHeld.end()) input->unfreeze();
}

// --- Splash and the signed-out entry

void ScreenManager::syncIntroAnimation(const DisplayObjectPtr& splash) {
    _introAnimationLayer = std::make_unique<IntroAnimationWrapperScreen>(splash);
}

void ScreenManager::removeIntroAnimationWhenReady(int animationType) {
    // -1 stands for the default, a slide to the left.
    if (animationType == -1) animationType = IntroAnimationWrapperScreen::ANIMATION_TYPE_SLIDE_LEFT;
    if (!_introAnimationLayer || !_introAnimationLayer->parent()) return;
    auto* wrapper = _introAnimationLayer.get();
    const Guard alive = _life.guard();
    _introAnimationLayer->readyFuture()->onSuccess([this, alive, wrapper, animationType] {
        // The raw pointer is used only if the member still owns that same wrapper. If the splash
        // was dropped or replaced while waiting, nothing is touched.
        if (!alive.expired() && _introAnimationLayer.get() == wrapper) wrapper->removeWithAnimation(animationType);
    });
}

FuturePtr ScreenManager::onIntroAnimationDone() {
    // With no splash on stage the caller gets a future that is already complete, so it can wait on
    // the result in either case.
    if (!_introAnimationLayer || !_introAnimationLayer->parent()) return Future::completed();
    return _introAnimationLayer->doneFuture();
}

void ScreenManager::removePreloaderIfNeeded() {
    if (!_introAnimationLayer) return;
    _introAnimationLayer->stopAnimation();
    _introAnimationLayer.reset();
}

void ScreenManager::showSignupScreen() {
    if (auto* consent = IDeviceConsentManager::installed()) consent->getLocation();
    emptyPreviousScreens();
    if (!_introAnimationLayer || !_introAnimationLayer->parent()) {
        showSignupScreenNow();
        return;
    }
    auto* wrapper = _introAnimationLayer.get();
    const Guard alive = _life.guard();
    // Sign-up appears once the splash is ready. If the wrapper was replaced meanwhile, only its
    // removal is skipped; the sign-up screen is still shown.
    _introAnimationLayer->readyFuture()->onSuccess([this, alive, wrapper] {
        if (alive.expired()) return;
        if (_introAnimationLayer.get() == wrapper)
            wrapper->removeWithAnimation(IntroAnimationWrapperScreen::ANIMATION_TYPE_SLIDE_LEFT);
        showSignupScreenNow();
    });
}

void ScreenManager::showSignupScreenNow() {
    if (DeviceUtil::isWeb()) {
        setCurrentScreen(std::make_shared<DedicatedLoadingScreen>(), false, ScreenAnimator::TRANSITION_CUT);
        return;
    }
    // On a device, cached potential accounts decide between the returning and the new user's
    // welcome screen. The web build has returned above with a loading screen instead.
    const bool hasPotentialAccounts = !MobileAuthController::instance().getCachedPotentialAccounts(false).empty();
    showScreen(hasPotentialAccounts ? "WelcomeBackScreen" : "WelcomeScreen", {}, false, ScreenAnimator::TRANSITION_CUT);
}

void ScreenManager::removeWebPreloader() {
    // The flag is cleared at the end, so repeated calls neither notify the page again nor register
    // the callback a second time.
    if (!DeviceUtil::isWeb() || !_preloaderDisplayed) return;
    Logger::debug("[ScreenManager.removePreloader]");
    WebHostPage::call("removePreloader");
    WebHostPage::addCallback("onFollowUs", [](const std::vector<std::string>& arguments) {
        if (auto* interstitials = IInterstitialManager::installed())
            interstitials->onFollowUs(arguments.empty() ? std::string() : arguments.front());
    });
    _preloaderDisplayed = false;
}

void ScreenManager::showTipOverlay(const DisplayObjectPtr& overlay, const std::string& state) {
    if (!overlay) return;
    // Added as the last child of the screen layer, so it lies over the current screen but below
    // overlay and popups. Screens that are not ITipScreen get the overlay without being told.
    _currentScreenLayer->addChild(overlay);
    if (auto* tipScreen = dynamic_cast<ITipScreen*>(_currentScreen.get())) tipScreen->onShowTip(state);
}

// --- Achievement notifications

void ScreenManager::queueAchievementNotification(const std::string& name, const std::string& imageUrl) {
    // Tooltips share this layer, so an achievement waits behind them too. The queue moves on when
    // a notification leaves the stage or when the last tooltip is gone.
    if (_notificationLayer->numChildren() > 0) {
        _notificationQueue.push_back({name, imageUrl});
        return;
    }
    displayAchievementNotification({name, imageUrl});
}

void ScreenManager::displayAchievementNotification(const NotificationEntry& entry) {
    auto notification = ScreenFactory::create(ACHIEVEMENT_NOTIFICATION, {Value(entry.name), Value(entry.imageUrl)});
    if (!notification) {
        // An entry that cannot be built is skipped. Each round takes one entry off the queue, so
        // this ends at the latest when the queue is empty.
        showNextQueuedNotification();
        return;
    }
    // The listener is stored on the notification itself; a strong pointer in it would keep the
    // notification alive for good.
    std::weak_ptr<DisplayObjectContainer> weak = notification;
    auto left = std::make_shared<bool>(false);
    notification->addEventListener(
        DisplayEventType::REMOVED_FROM_STAGE,
        [this, weak, left](Event& event) {
            // Reacts once, and only to the notification's own removal. Without the flag, a
            // repeated event would take a second entry off the queue.
            if (*left || event.target() != weak.lock().get()) return;
            *left = true;
            if (_notificationQueue.empty()) return;
            const NotificationEntry next = _notificationQueue.front();
            _notificationQueue.pop_front();
            displayAchievementNotification(next);
        },
        _life);
    _notificationLayer->addChild(notification);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        const double inset = MobileDeviceUtil::getPossibleTopOffset();
        Tween::to(notification, NOTIFICATION_IN_TIME, {{"y", inset}}, {.ease = "linear", .owner = _life.guard()});
        // Overwriting is off because both tweens move y on the same object, and this delayed one
        // must not cancel the entry movement.
        Tween::to(notification, NOTIFICATION_OUT_TIME, {{"y", -notification->height()}},
                  {.delay = NOTIFICATION_OUT_DELAY, .ease = "linear", .overwrite = false, .owner = _life.guard()});
    }
}

void ScreenManager::showNextQueuedNotification() {
    // Unlike the removal listener, this checks that the layer is empty, so it does not put a
    // notification over a tooltip.
    if (_notificationQueue.empty() || _notificationLayer->numChildren() > 0) return;
    const NotificationEntry next = _notificationQueue.front();
    _notificationQueue.pop_front();
    displayAchievementNotification(next);
}

// --- Banner

bool ScreenManager::shouldDisplayBanner() {
    if (DeviceUtil::isWeb() || !SessionController::instance().processedUserData) return false;
    auto registry = NativeServiceRegistry::instance();
    auto ads = registry ? registry->adManager() : nullptr;
    if (!ads || !ads->getAdShouldLoad(false)) return false;
    bool screenAllows = is(_currentScreen, HOME_SCREEN_INTERFACE);
    if (!screenAllows && is(_currentScreen, PICK_A_PLAYLIST_SCREEN)) {
        const auto* tip = dynamic_cast<const IPlaylistTipScreen*>(_currentScreen.get());
        const double width = UIUtils::stageWidth();
        // The playlist screen shows the banner only after its tip is done and only on a tall
        // stage. The width check guards the division; a 400 by 800 stage gives 2.0, which must be
        // above the minimum, not equal to it.
        screenAllows = UserStatusService::isPickAPlaylistTipComplete() && !(tip && tip->willDisplayTip()) &&
                       width > 0 && UIUtils::stageHeight() / width > PICK_A_PLAYLIST_BANNER_MIN_RATIO;
    }
    IGameHost* game = IGameHost::installed();
    const bool vip = game && game->isCurrentUserVip();
    const bool loading = _loadingScreen && _loadingScreenLayer->contains(_loadingScreen);
    return screenAllows && !_currentPopUp && !vip && !loading;
}

// Calls the ad service only when the wanted state differs from the recorded one, so repeated
// updates do not show or hide the banner again. Showing implies a service, since
// shouldDisplayBanner refuses without one; hiding clears the flag even if the service has gone.
void ScreenManager::updateAd() {
    const bool display = shouldDisplayBanner();
    auto registry = NativeServiceRegistry::instance();
    auto ads = registry ? registry->adManager() : nullptr;
    if (display && !_bannerIsDisplayed) {
        _bannerIsDisplayed = true;
        if (ads) ads->showBanner();
    } else if (!display && _bannerIsDisplayed) {
        if (ads) ads->hideBanner();
        _bannerIsDisplayed = false;
    }
}

// --- Tooltips

std::shared_ptr<MovieClip> ScreenManager::createTooltip(const std::string& clipName) {
    auto tooltip = ClipLibrary::instance().create(clipName);
    // Scaled before width is read, as the centring needs the size on stage: 300 wide on a 400 wide
    // stage gives x = 50. The clip starts at the bottom edge, out of view, ready to rise.
    tooltip->setScaleX(UIUtils::widthScaleRatio);
    tooltip->setScaleY(UIUtils::widthScaleRatio);
    tooltip->setY(UIUtils::stageHeight());
    tooltip->setX((UIUtils::stageWidth() - tooltip->width()) / 2);
    _notificationLayer->addChild(tooltip);
    return tooltip;
}

FuturePtr ScreenManager::animateTooltip(const std::shared_ptr<MovieClip>& tooltip) {
    // The earlier tooltip leaves at once; its last step forgets the shared handle, so end a copy.
    if (Timeline running = _tooltipTimeline; running.isActive()) running.jumpToEnd();
    auto future = std::make_shared<TriggerFuture>();
    const double stageHeight = UIUtils::stageHeight();
    // Avoids a division by zero in the next expression when the scale ratio is 0.
    const double ratio = UIUtils::widthScaleRatio != 0 ? UIUtils::widthScaleRatio : 1;
    // The margin grows with the ratio while the device's bottom offset shrinks with it. Stage
    // height 1000, clip height 100, ratio 2 and offset 20 give 1000 - 100 - 60 - 10 = 830.
    const double risen = stageHeight - tooltip->height() - TOOLTIP_BOTTOM_MARGIN * UIUtils::widthScaleRatio -
                         MobileDeviceUtil::getPossibleBottomOffset() / ratio;
    auto timeline = Timeline::create({.owner = _life.guard()});
    const Guard alive = _life.guard();
    // Held weakly because the last step of the timeline captures it; a strong handle would make
    // the timeline own itself.
    std::weak_ptr<TimelineAnimation> handle = timeline.animation();
    std::weak_ptr<MovieClip> weak = tooltip;
    timeline.append(Tween::to(tooltip, TOOLTIP_RISE_TIME, {{"y", risen}}, {.ease = "backOut"}))
        .appendPause(TOOLTIP_STAY_TIME)
        .append(Tween::to(tooltip, TOOLTIP_SINK_TIME, {{"y", stageHeight}}, {.ease = "backIn"}))
        .appendCall([this, alive, weak, future, handle] {
            // The clip and the future do not depend on the manager, so they are finished before
            // the guard is tested. Everything after the guard uses members.
            UIUtils::removeFromParent(weak.lock());
            future->complete();
            if (alive.expired()) return;
            // Forgets the timeline only if it is still the recorded one, so a newer tooltip's
            // timeline is not lost.
            if (_tooltipTimeline.animation() == handle.lock()) _tooltipTimeline = Timeline();
            onTooltipGone();
        });
    _tooltipTimeline = timeline;
    // Ties the clip to the future: if the future completes in some other way than through the
    // timeline, the tooltip leaves the stage as well.
    future->onSuccess([weak] { UIUtils::removeFromParent(weak.lock()); });
    return future;
}

void ScreenManager::onTooltipGone() {
    // An achievement that waited behind tooltips alone shows once the layer is empty.
    if (_notificationLayer->numChildren() == 0) showNextQueuedNotification();
}

void ScreenManager::setTooltipTexts(const std::shared_ptr<DisplayObjectContainer>& holder, const std::string& titleKey,
                                    const std::optional<std::string>& bodyKey,
                                    const std::optional<std::string>& bodyText, const Value& values) {
    if (!holder) return;
    auto title = std::dynamic_pointer_cast<TextField>(holder->getChildByName("titleText"));
    auto body = std::dynamic_pointer_cast<TextField>(holder->getChildByName("bodyText"));
    auto* translations = UIUtils::translationManager();
    if (title) {
        if (translations) translations->setText(title, titleKey, values);
        else FontManager::setFormatedText(title, titleKey);
    }
    if (!body) return;
    // A ready text wins over a key and is shown without translation or values. With neither, the
    // body keeps what the clip contains. Without a translation manager, the key itself is shown.
    if (bodyText) {
        FontManager::setFormatedText(body, *bodyText);
    } else if (bodyKey) {
        if (translations) translations->setText(body, *bodyKey, values);
        else FontManager::setFormatedText(body, *bodyKey);
    }
}

FuturePtr ScreenManager::showSavedTooltip(bool saved) {
    auto tooltip = createTooltip("SavedPlaylistTooltip");
    tooltip->gotoAndStop(saved ? "saved" : "removed");
    setTooltipTexts(tooltip, saved ? "PLAYLIST_SAVED_TITLE" : "PLAYLIST_UNSAVED_TITLE",
                    std::string(saved ? "PLAYLIST_SAVED_DESC" : "PLAYLIST_UNSAVED_DESC"), std::nullopt);
    return animateTooltip(tooltip);
}

FuturePtr ScreenManager::showAddedToPlaylistTooltip(const std::optional<std::string>& error) {
    auto tooltip = createTooltip("AddedToPlaylistTooltip");
    // The error text goes into the body exactly as the caller gave it; only the title comes from a
    // key.
    if (error) {
        tooltip->gotoAndStop("addedToPlaylistError");
        setTooltipTexts(tooltip, "ADDED_TO_PLAYLIST_TOOLTIP_ERROR_TITLE", std::nullopt, *error);
    } else {
        tooltip->gotoAndStop("addedToPlaylist");
        setTooltipTexts(tooltip, "ADDED_TO_PLAYLIST_TOOLTIP_TITLE", std::string("ADDED_TO_PLAYLIST_TOOLTIP_TEXT"),
                        std::nullopt);
    }
    return animateTooltip(tooltip);
}

FuturePtr ScreenManager::showMasteryTooltip() { return animateTooltip(createTooltip("MasteryLevelTooltip")); }

FuturePtr ScreenManager::showMyPlaylistsTooltip() { return animateTooltip(createTooltip("shop_MyPlaylistsTooltip")); }

FuturePtr ScreenManager::showPartyNotifTooltip(const std::string& genreId, bool notifsOn) {
    auto tooltip = createTooltip("PartyListNotificationTooltip");
    // Stops the clip on its first frame, because the tween below drives the frames. This tooltip
    // does not use _tooltipTimeline, so it and the animateTooltip ones do not cut each other
    // short.
    tooltip->gotoAndStop(1);
    auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(tooltip->getChildByName("tooltip"));
    setTooltipTexts(inner, notifsOn ? "PARTY_TYPE_NOTIF_ON_TITLE" : "PARTY_TYPE_NOTIF_OFF_TITLE",
                    std::string(notifsOn ? "PARTY_TYPE_NOTIF_ON_DESC" : "PARTY_TYPE_NOTIF_OFF_DESC"), std::nullopt,
                    Value::object({{"partyType", Value(genreId)}}));
    if (inner)
        if (auto icon = std::dynamic_pointer_cast<MovieClip>(inner->getChildByName("icon"))) icon->gotoAndStop(notifsOn ? 1 : 2);
    auto future = std::make_shared<TriggerFuture>();
    const Guard alive = _life.guard();
    std::weak_ptr<MovieClip> weak = tooltip;
    // Plays the clip by tweening its frame number at 60 frames a second: 90 frames last 1.5
    // seconds.
    Tween::to(tooltip, tooltip->totalFrames() / PARTY_TOOLTIP_FPS, {{"frame", static_cast<double>(tooltip->totalFrames())}},
              {.ease = "linear", .owner = _life.guard(), .onComplete = [this, alive, weak, future] {
                   // The clip is taken off its layer before onTooltipGone, which shows a waiting
                   // achievement only when the layer is empty.
                   future->complete();
                   UIUtils::removeFromParent(weak.lock());
                   if (!alive.expired()) onTooltipGone();
               }});
    return future;
}

}  // namespace qx
