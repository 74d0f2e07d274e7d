#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/IScreenChangeSource.h"
#include "ui/navigation/ScreenNavigationHistoryItem.h"

namespace qx {

class INativeText;
class IntroAnimationWrapperScreen;
class LoadingScreen;
class ScreenAnimator;
class Stage;

// The app's one navigation object: five layers on the stage (screens, overlay, loading, popups,
// notifications), the current screen and its back history, one popup at a time, the loading
// overlay, the start-up splash hand-over, the banner switch, achievement notifications and the
// bottom tooltips. Feature screens and popups are built by the names they register on ClassName
// (see ScreenFactory); the manager asks about them by those names too ("PvpListScreen",
// "DailyBonusScreen", ...). It installs itself as the toolkit's IScreenManager and as the
// IScreenChangeSource while it lives.
class ScreenManager final : public EventDispatcher, public IScreenManager, public IScreenChangeSource {
public:
    using ScreenPtr = std::shared_ptr<DisplayObjectContainer>;

    static constexpr const char* FREEZE_NATIVE_TEXTS_REASON_LOADING_SCREEN = "loadingScreen";
    static constexpr const char* FREEZE_NATIVE_TEXTS_REASON_POPUP = "popup";
    // The shared overlay's fill.
    static constexpr std::uint32_t OVERLAY_COLOR = 0x20A7FC;
    static constexpr double OVERLAY_ALPHA = 0.9;
    // The stage's height over its width above which the playlist choice has room for the banner.
    static constexpr double PICK_A_PLAYLIST_BANNER_MIN_RATIO = 1.7;

    // Builds the layers, the animator and the overlay and puts the layers on the stage at
    // positions 1 to 5.
    explicit ScreenManager(std::shared_ptr<Stage> stage);
    ~ScreenManager() override;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // --- Current screen, transitions and history

    // Makes screen current (see the checks and steps in the source); transition is a
    // ScreenAnimator code; forceAnimationTransitionBack only turns the animation backwards.
    void setCurrentScreen(const ScreenPtr& screen, bool keepPreviousScreen = false, int transition = 0,
                          bool navigatingBack = false, bool forceAnimationTransitionBack = false);
    // Builds the screen registered under className with the arguments and makes it current;
    // returns it, or null (logged) when nothing is registered under that name.
    ScreenPtr showScreen(const std::string& className, const std::vector<Value>& arguments = {},
                         bool keepPreviousScreen = false, int transition = 0, bool navigatingBack = false,
                         bool forceAnimationTransitionBack = false);
    // Goes back one record; nothing with an empty history.
    void showPreviousScreen() override;
    DisplayObjectPtr getCurrentScreen() override { return _currentScreen; }
    // The screen of the top record (a new instance for an unstackable one), or null.
    ScreenPtr getPreviousScreen();
    // Drops records from the top down to the first of that class or of the home screen.
    void clearPreviousScreensUntil(const std::string& screenClass);
    // Drops and destroys every record, top first.
    void emptyPreviousScreens();
    // The number of history records.
    std::size_t historySize() const { return _screenHistoryItems.size(); }
    // Goes home (the arguments of the original call are ignored).
    void showPlayScreen();
    bool isPlayScreen() const;
    // A new daily-bonus screen with a backward slide (else a cut); false when it cannot be built.
    bool showDailyBonusScreen(bool withTransition = true);
    // The onboarding screen registered for the key's text form, built with data as its one
    // argument when data is set; null (logged) when there is none.
    ScreenPtr showFTUEScreen(const std::string& key, const Value& data = {});
    std::optional<std::string> getCurrentScreenPageTrackingName() const;
    const std::optional<std::string>& getPreviousScreenPageTrackingName() const { return _previousScreenPageTrackingName; }
    Signal<DisplayObjectPtr, DisplayObjectPtr>& onCurrentScreenWillChange() override { return _onCurrentScreenWillChange; }
    Signal<>& onCurrentScreenHasChanged() { return _onCurrentScreenHasChanged; }
    // Dispatched at the end of every transition, after the "transition_complete" event.
    Signal<> transitionComplete;
    EventDispatcher& screenEvents() override { return *this; }
    // Switches bitmap caching of the current screen.
    void setCacheScreenAsBitmap(bool on);
    // Listens once to the player's profile updates: updates the banner and the home screen.
    void setupMeListeners();
    // Accepted and ignored.
    void refreshFriendsList(const Value&) {}
    void refreshPvpListAfterNudge(const Value&) {}

    // The layers.
    const std::shared_ptr<Sprite>& currentScreenLayer() const { return _currentScreenLayer; }
    const std::shared_ptr<Sprite>& overlayLayer() const { return _overlayLayer; }
    const std::shared_ptr<Sprite>& loadingScreenLayer() const { return _loadingScreenLayer; }
    const std::shared_ptr<Sprite>& getPopupLayer() const { return _popupLayer; }
    const std::shared_ptr<Sprite>& notificationLayer() const { return _notificationLayer; }
    ScreenAnimator& screenAnimator() { return *_screenAnimator; }

    // --- Popups, loading overlay, freezing

    // Shows the popup over the current screen (the overlay under it when withOverlay), removing
    // the popup shown before without its callbacks and the loading overlay.
    void setCurrentPopUp(const DisplayObjectPtr& popup, bool withOverlay = true);
    void removePopup() override;
    // The overlay, redrawn at the stage's size.
    std::shared_ptr<Sprite> getOverlay() override;
    const DisplayObjectPtr& getCurrentPopUp() const { return _currentPopUp; }
    void showOneButtonPopup(const std::string& title, const std::string& text, std::function<void()> buttonCallback,
                            const std::string& buttonText, bool error = false, bool useNative = false,
                            const std::optional<std::string>& altGraphicFrame = std::nullopt);
    // Completes when the popup closes in any way.
    FuturePtr showOneButtonPopupWithFuture(const std::string& title, const std::string& text,
                                           const std::string& buttonText, bool error = false, bool useNative = false,
                                           const std::optional<std::string>& popupType = std::nullopt);
    using TextProcessFunction = std::function<void(const std::shared_ptr<TextField>&)>;
    void showTwoButtonPopup(const std::string& title, const std::string& text, std::function<void()> buttonYesCallback,
                            std::function<void()> buttonNoCallback,
                            const std::optional<std::string>& buttonYesText = std::nullopt,
                            const std::optional<std::string>& buttonNoText = std::nullopt,
                            const std::optional<std::string>& popupType = std::nullopt, bool useNative = false,
                            TextProcessFunction textProcessFunction = nullptr);
    // Completes on yes, fails on any other close.
    FuturePtr showTwoButtonPopupWithFuture(const std::string& title, const std::string& text,
                                           const std::optional<std::string>& buttonYesText = std::nullopt,
                                           const std::optional<std::string>& buttonNoText = std::nullopt,
                                           const std::optional<std::string>& popupType = std::nullopt,
                                           bool useNative = false, TextProcessFunction textProcessFunction = nullptr);
    // The in-app two-button popup that offers the device's notification settings of that
    // channel; yes opens them. Completes on yes, fails on any other close.
    FuturePtr showDeviceNotificationSettingsPopUp(const std::string& channelId, const std::string& channelName);
    // The one-button popup with "OK_BTN" and the error art.
    void showErrorPopup(const std::string& title, const std::string& msg, std::function<void()> callback = nullptr,
                        bool useNative = false);
    // Fails when the error popup is closed; never completes.
    FuturePtr showErrorPopupWithFuture(const std::string& title, const std::string& msg, bool useNative = false);
    // Builds the popup registered under popupClass with (future) when no arguments are given,
    // else with (future, [arguments..., overlay]); the popup settles the future itself. A
    // failed future when nothing is registered under that name.
    FuturePtr showPopUpWithFuture(const std::string& popupClass, std::vector<Value> arguments = {});
    // The daily bonus's revive popups, built with (item, future) and (future): complete on yes,
    // failed otherwise.
    FuturePtr showRevive7DayPopup(const Value& item);
    FuturePtr showReviveStreakPopup();
    void showLoadingScreen();
    void removeLoadingScreen();
    bool isLoadingScreenDisplayed() override { return _loadingScreen != nullptr; }

    // --- Splash, sign-up entry, notices, banner and tooltips

    // Wraps the start-up splash.
    void syncIntroAnimation(const DisplayObjectPtr& splash);
    // Once the splash is ready, removes it with that animation (-1: slide left).
    void removeIntroAnimationWhenReady(int animationType = -1);
    // Completes when the splash is gone (at once when there is none on the stage).
    FuturePtr onIntroAnimationDone();
    // Removes the splash at once and forgets it.
    void removePreloaderIfNeeded();
    // The signed-out entry: the welcome (or welcome-back) screen, the history emptied.
    void showSignupScreen();
    // Browser build only: removes the hosting page's preloader, once.
    void removeWebPreloader();
    bool preloaderDisplayed() const { return _preloaderDisplayed; }
    // Shows a tutorial tip overlay over the current screen.
    void showTipOverlay(const DisplayObjectPtr& overlay, const std::string& state);
    // Shows the achievement notification now, or after those already in the layer.
    void queueAchievementNotification(const std::string& name, const std::string& imageUrl);
    bool shouldDisplayBanner();
    // Shows or hides the banner after the banner rule.
    void updateAd();
    bool bannerIsDisplayed() const { return _bannerIsDisplayed; }
    FuturePtr showSavedTooltip(bool saved) override;
    FuturePtr showAddedToPlaylistTooltip(const std::optional<std::string>& error = std::nullopt);
    FuturePtr showMasteryTooltip();
    FuturePtr showMyPlaylistsTooltip();
    FuturePtr showPartyNotifTooltip(const std::string& genreId, bool notifsOn);

private:
    struct NotificationEntry {
        std::string name;
        std::string imageUrl;
    };

    void onAnimatorTransitionComplete();
    void runChange(const ScreenPtr& screen, bool keepPreviousScreen, int transition, bool navigatingBack,
                   bool forceAnimationTransitionBack);
    void waitForWelcomeLoadingStep(const ScreenPtr& screen);
    void pushScreenToHistory(const ScreenPtr& screen, int transition);
    void addDebugBarIfNeeded();
    void showSignupScreenNow();
    void redrawOverlay();
    void freezeNativeTexts(const std::string& reason);
    void unfreezeNativeTexts(const std::string& reason);
    void displayAchievementNotification(const NotificationEntry& entry);
    void showNextQueuedNotification();
    std::shared_ptr<MovieClip> createTooltip(const std::string& clipName);
    FuturePtr animateTooltip(const std::shared_ptr<MovieClip>& tooltip);
    void onTooltipGone();
    void setTooltipTexts(const std::shared_ptr<DisplayObjectContainer>& holder, const std::string& titleKey,
                         const std::optional<std::string>& bodyKey, const std::optional<std::string>& bodyText,
                         const Value& values = {});

    std::shared_ptr<Sprite> _currentScreenLayer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _overlayLayer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _loadingScreenLayer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _popupLayer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _notificationLayer = std::make_shared<Sprite>();
    ScreenPtr _currentScreen;
    std::vector<ScreenNavigationHistoryItem> _screenHistoryItems;
    std::shared_ptr<Sprite> _overlay = std::make_shared<Sprite>();
    std::shared_ptr<LoadingScreen> _loadingScreen;
    DisplayObjectPtr _currentPopUp;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<ScreenAnimator> _screenAnimator;
    bool _preloaderDisplayed = true;
    std::optional<std::string> _previousScreenPageTrackingName;
    DisplayObjectPtr _debugBar;
    std::unique_ptr<IntroAnimationWrapperScreen> _introAnimationLayer;
    bool _bannerIsDisplayed = false;
    Timeline _tooltipTimeline;
    Signal<DisplayObjectPtr, DisplayObjectPtr> _onCurrentScreenWillChange;
    Signal<> _onCurrentScreenHasChanged;
    std::map<std::string, std::vector<std::shared_ptr<INativeText>>> _frozenNativeTexts;
    std::deque<NotificationEntry> _notificationQueue;

    // Changes waiting for the step of the welcome loading screen they leave.
    std::vector<ScreenPtr> _changesWaitingForLoadingStep;
    std::weak_ptr<DisplayObject> _waitingLoadingScreen;
    Tween _overlayTween;
    ScopedConnection _animatorComplete;
    ScopedConnection _meListener;
    Lifetime _life;
};

}  // namespace qx
