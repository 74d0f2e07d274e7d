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

class IBasicScreen;
class INativeText;
class IPreviousOpponentsScreen;
class IShopPopupController;
class ISongSummary;
class IntroAnimationWrapperScreen;
class LoadingScreen;
class PlaylistInterstitial;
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
    // The installed screen manager when it is this class; null otherwise.
    static ScreenManager* installedManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }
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
    // Whether a screen has been made current yet (before, the current screen is an empty
    // placeholder).
    bool hasShownAScreen() const { return _hasShownAScreen; }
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
    void setCurrentPopUp(const DisplayObjectPtr& popup, bool withOverlay = true) override;
    void removePopup() override;
    // The overlay, redrawn at the stage's size.
    std::shared_ptr<Sprite> getOverlay() override;
    const DisplayObjectPtr& getCurrentPopUp() const { return _currentPopUp; }
    DisplayObjectPtr currentPopUp() const override { return _currentPopUp; }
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

    // --- Popup, interstitial and party entries. Each builds its popup or screen by its
    // registered class name with the arguments given (models travel as Values, callbacks as
    // ScreenCallback) and shows it; a class that is not registered is logged and changes nothing,
    // and the entry returns null or a Future failed with "no screen registered for " + the name.
    // Futures settle only on the popup's or screen's own close path, except the party popups'
    // onDestroy Futures, which complete whatever removed the popup.

    // Opponents, chat and blocking.
    void showInviteFriendPopUp();
    void showInviteFacebookPopUp();
    void showTooManyChallengesPopUp();
    void showTooManyChallengesVipPopUp();
    void showDeleteUserConfirmationPopUp(const Value& pvpStatus, std::function<void()> userDeletedCallback = nullptr);
    void showUserBlockedPopup(const std::string& opponentName, std::function<void()> clickCallback);
    void showBlockUserPopup(const Value& pvpStatus);
    void showChatErasedPopup(const Value& pvpStatus);
    void showEraseChatPopup(const Value& pvpStatus);
    void showInfoBannedUserPopup();
    // With a status the report popup, else the translated one-button notice; both go back once
    // closed.
    void showUserReportSentPopup(const Value& pvpStatus = {});

    // VIP, playlists and other notices.
    void showVipPopUp();
    void showValidateEmailPopUp();
    void showBonusPopUp(const Value& type = {}, int amount = 0);
    void showBuyPlaylistConfirmationPopup(const Value& genre, std::function<void()> onSuccess,
                                          std::function<void()> onFail);
    // The offer to play the bought playlist when proposeToPlayWithBoughtPlaylist (playing clears
    // the shop's offer flag and starts the pending game with the playlist, a Genre reference,
    // then calls back; any other close only calls back), else the thank-you popup.
    void showPlaylistBoughtThankYouPopup(const Value& genre, const Value& tracking,
                                         bool proposeToPlayWithBoughtPlaylist = false,
                                         std::function<void()> onClickCallback = nullptr);
    void showSocialFeaturePopUp(const std::string& type, bool isSignedOnFB, const Value& data = {},
                                std::function<void()> closeCallback = nullptr);
    // The video search popup with the song's artist and title; userId is not used.
    void showYouTubeVideo(const std::shared_ptr<ISongSummary>& song, const Value& userId,
                          std::function<void()> onCloseCallback);

    // Popups with a result.
    FuturePtr showYouAreVipPopUp(std::function<void()> buttonClickCallback);
    FuturePtr showGotFreeTicketPopUp();
    FuturePtr showFirstTimeVideoAdPopUp();
    // These complete, without a value, when the popup closes itself (its removed signal).
    FuturePtr showFreePowerUpsPopup(const Value& pack);
    FuturePtr showPowerUpSalePopup(const Value& pack);
    FuturePtr showGDPRConsentPopUp();
    FuturePtr showAgeGenderPopUp();
    FuturePtr showUSAConsentPopUp();
    FuturePtr showGDPRAdConsentPopUp(bool agreeOnly = false);
    FuturePtr showDeclineVipOfferPopUp();
    FuturePtr showDeclineMasteryOfferPopUp();
    FuturePtr showNoDailyBonusVideosPopUp();
    // The shop popups, from the shop popup controller, with the current screen's text form as
    // their source; the power-up and ticket popups settle and return the Future given, if any.
    FuturePtr showBuyCoinsPopUp(const Value& purchase);
    FuturePtr showPromoBuyCoinsPopUp(const Value& purchase, const Value& coinPack,
                                     std::function<void()> purchaseCallback = nullptr);
    FuturePtr showBuyPowerUpsPopUp(FuturePtr previousFuture = nullptr);
    FuturePtr showBuyTicketsPopUp(FuturePtr previousFuture = nullptr);
    FuturePtr showTicketPackThankYouPopUp(int startingTickets, int boughtTickets);
    FuturePtr showCoinPackThankYouPopUp(int startingCoins, int boughtCoins);
    FuturePtr showGlobalPackThankYouPopUp(const Value& offer, std::function<void()> preExitCallback);
    // Closes the video popup when it is current; nothing otherwise.
    void removeYoutubeVideo();

    // Interstitials, all with a cut. A record is an Interstitial (or an object Value with its
    // "id" and "displayClass") whose display class names the registered screen class built with
    // the record; null when no such screen is registered.
    ScreenPtr showInterstitial(const Value& interstitial);
    ScreenPtr showQX1Interstitial(const Value& interstitial);
    // The list of the rotation's interstitials for trying them, keeping the previous screen.
    ScreenPtr showInterstitials();
    // Timed sales and bundles; each drops the splash after the change.
    ScreenPtr showStandalonePowerupPackSaleInterstitial(const Value& interstitial);
    ScreenPtr showStandaloneTicketPackSaleInterstitial(const Value& interstitial);
    ScreenPtr showStandalonePlaylistPackSaleInterstitial(const Value& interstitial);
    ScreenPtr showStandalonePackSaleInterstitial(const Value& interstitial);
    ScreenPtr showStandaloneGlobalPackInterstitial(const Value& interstitial);
    // VIP upsells, each keeping the previous screen; the screen's finish Future but for the first.
    void showVipVsShuffleInterstitial(const Value& interstitial);
    FuturePtr showVipVsBuyAccessInterstitial(const Value& interstitial);
    FuturePtr showVipVsAdsInterstitial(const Value& interstitial);
    FuturePtr showVipVsMasteryInterstitial(const Value& interstitial);
    FuturePtr showVipVsNormalClipsInterstitial(const Value& interstitial);
    FuturePtr showVipVsDeleteGamesInterstitial(const Value& interstitial);
    FuturePtr showVipVsChooseInterstitial(const Value& interstitial);
    FuturePtr showVipVsLimitedPartiesInterstitial(const Value& interstitial);
    FuturePtr showVipVsAllAdsInterstitial(const Value& interstitial);
    FuturePtr showVipVsRaceXPInterstitial(const Value& interstitial);
    FuturePtr showVipVsLimitedPlaylistsInterstitial(const Value& interstitial);
    // A round's sponsored playlist, with a cut, not keeping the previous screen; null when the
    // screen is not registered.
    ScreenPtr showPlaylistInterstitial(const std::shared_ptr<PlaylistInterstitial>& interstitial);

    // Party screens.
    // The party list from the history when one is there (played as a return), else a new one;
    // preloads a rewarded video.
    ScreenPtr showPartyListScreen();
    // The introduction's onButtonClicked Future.
    FuturePtr showPartyFTUEScreen();
    // Clears the history to home, cuts to the party's play screen and makes the audio play
    // through the silent switch two frames later on iOS.
    ScreenPtr setupPartyQuizScreen(const Value& party);
    ScreenPtr setupPartyNotificationSettingsScreen();
    ScreenPtr showSpecialPartyInterstitial(const Value& party);
    // The offer screen's finished Future.
    FuturePtr showPartyPackInterstitial(const Value& offer, const Value& src = {}, bool keepPrevious = false);
    // Party popups.
    FuturePtr showGrandWinnerPartyPopup(const Value& party);
    void showBoostDescription(const std::vector<std::string>& boosts);
    FuturePtr showEnterRoundsPopup(const Value& party);
    FuturePtr showRedoRoundsPopup(const Value& party);
    FuturePtr showRoundsNotEnoughPopup(const Value& party);
    // The level reward popup, already shown.
    DisplayObjectPtr getLevelRewardPopup();
    // Complete with the popup once it is gone, whatever removed it.
    FuturePtr showNewLeaguePopup(const Value& newLeague, const Value& reward);
    FuturePtr showFTUELeaguePopup(const Value& league);
    FuturePtr showPartyBadgeCraftingPopup(const Value& badgeName, const Value& badgeId, const Value& badgeLevelData,
                                          int fromLevel, std::function<void()> badgeCraftedCallback);
    // Without the overlay; the popup's finished.
    FuturePtr showPartyPackThankYouPopUp(const Value& offer);
    // The one party header bar of the party screens, made on first use.
    DisplayObjectPtr getPartyHeader() override;
    // --- End of the popup, interstitial and party entries.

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

    // --- Screen entries: game flow, opponents, home, shop, playlists, VIP, settings, account,
    // profile, chat and songs. Each builds its screen by its registered class name with the
    // arguments given (models travel as Values) and makes it current with its keep flag and
    // transition; a class that is not registered is logged and changes nothing, and the entry
    // returns null (or a failed Future).

    // Game flow.
    ScreenPtr showSelectGenreScreen(bool shouldDisplayBackButton, const Value& pvpModel);
    // Clears the history down to home, drops the splash, shows the play screen (slide from home,
    // cut from the results, push otherwise, kept) and makes the audio play through the silent
    // switch two frames later on iOS; the screen built, also when the change was ignored.
    ScreenPtr showQuizLoadingScreen(const Value& pvpModel, const std::string& genreName, bool sOpponentVip = false,
                                    bool isNewQuizCreated = false, bool isPractice = false);
    ScreenPtr showResultScreen(const Value& quizModel, const Value& newHighscore, bool isChatFiltered,
                               bool isFirstChallenge, bool isResumedQuiz = false);
    ScreenPtr showMasterRace(const Value& presenter, const FuturePtr& completeFuture);
    bool showResetWeeklyScoreAnimation();
    ScreenPtr showVipFeedbackScreen();

    // New games and opponents.
    ScreenPtr showCreateGameScreen();
    ScreenPtr showNewChallengeDetailsScreen(const Value& oppDetails, const Value& pvpStatus, bool startWhenClosing);
    ScreenPtr showBestMatchesScreen(const Value& bestMatchesDetails, int selectedIndex);
    ScreenPtr showEmailUsernameInputScreen();
    ScreenPtr showFriendListScreen();
    // The screen's selection signal (selected friends, whole list); it keeps the screen alive.
    std::shared_ptr<Signal<Value, Value>> showSelectMultipleFacebookFriends();
    std::shared_ptr<IPreviousOpponentsScreen> showPreviousOpponentsScreen();

    // Forwarders to the current screen: nothing unless the named screen is current.
    void updateBestMatchesList(const Value& bestMatchesDetails, const Value& availableBestMatchesDetails);
    // A friends list gets the friends, a selector the friends and both callbacks, the invitation
    // screen loads them; any other screen gets nothing.
    void updateFriendsList(const Value& friendsArray, std::function<void(const Value&)> selectionCallback = nullptr,
                           std::function<void()> closeCallback = nullptr);
    void pausePvpCarousel();
    void resumePvpCarousel();
    void refreshPvpListTimestamps();
    bool canDisplayReferralScreen() const;

    // Shop tabs.
    ScreenPtr showShopScreen(const Value& tracker = {}, bool showVipOverlay = false);
    ScreenPtr showCashScreen(const Value& source);
    ScreenPtr showPowerUpsScreen(const Value& source);
    // Preloads a rewarded video first, also when the change is ignored.
    ScreenPtr showTicketsScreen(const Value& source);
    ScreenPtr showVipShop(const Value& source, bool keepPrevious = false, bool disableTabs = false);
    // The shop lists: to the current tab when it is the matching one, then always to the shop
    // popup controller.
    void updateCashList(const Value& cashList);
    void updateTicketsList(const Value& ticketsList);
    void updatePowerUpList(const Value& powerUpsList);
    // The one shop popup controller (built by name; null while none is registered).
    IShopPopupController* shopPopupController();

    // Playlist catalogue.
    ScreenPtr showPlaylistBrowseScreen(const Value& source);
    ScreenPtr showCategorySubListScreen(const Value& category, const Value& source);
    ScreenPtr showCategoryViewScreen(const Value& category, const Value& source);
    ScreenPtr showCategoryPlaylistsListViewScreen(const Value& category, const Value& source);
    ScreenPtr showPlaylistListViewScreen(const Value& data, const std::string& name, const Value& source,
                                         const Value& discoverySource);
    ScreenPtr showPlaylistRegionScreen();
    ScreenPtr showOwnedPlaylistsScreen(const Value& profileId, const Value& profileDetails = {},
                                       bool pickPlaylist = false, bool isInEditMode = false);
    ScreenPtr showSavedPlaylistsScreen(bool pickPlaylist);

    // Playlist details.
    ScreenPtr showPlaylistInfo(const Value& genreId, const Value& refScreen, const Value& discoveryTracking,
                               bool showOnOffButton, const Value& profileDetails = {},
                               std::function<void()> dismissCallback = nullptr);
    ScreenPtr showPlaylistSongInfo(const Value& genre);
    ScreenPtr showPlaylistMasteryRewards(const Value& masteryRaceInfo);
    ScreenPtr showPlaylistMasteryLeaderboard(const Value& masteryRaceInfo, const Value& genre);
    void updatePlaylistInfoWithDetails(const Value& genre, const Value& masteryRaceInfo = {});
    void setPlaylistActivationState(bool activated, bool transition = true);
    void hasBoughtPlaylist(const Value& genre);

    // Settings and account.
    ScreenPtr showSettingsScreen();
    ScreenPtr showAccountSettingsScreen(const Value& user);
    ScreenPtr showChangePasswordScreen();
    ScreenPtr showChangeEmailScreen();
    ScreenPtr showChangeUsername();
    ScreenPtr showValidateEmailScreen(bool keepPrevious = true);
    ScreenPtr showLegalTermsScreen();
    ScreenPtr showSelectLocaleScreen();
    ScreenPtr showNotificationsSettings();
    ScreenPtr showGameSettings(const Value& advancedSettingsData);
    ScreenPtr showPrivacySettings(const Value& advancedSettingsData, const FuturePtr& blockedFuture);
    ScreenPtr showBlockedUser(const FuturePtr& blockedFuture);

    // Profiles.
    ScreenPtr showProfileScreen(const Value& profileId, const Value& pvpStatus = {}, const Value& extraUserData = {},
                                bool usingVonoId = false);
    ScreenPtr showEditProfileScreen(const Value& profileDetails, const Value& user, const Value& vonoUser);
    // Goes back when the viewer's saveOrCancel settles either way.
    ScreenPtr showProfileBigPicture(const Value& facebookId, const Value& userId, const Value& tempImg,
                                    const Value& startRect);
    ScreenPtr showMusicCompatibilityScreen(const Value& profileId);
    ScreenPtr showLikedSongScreen(const Value& profileId);
    ScreenPtr showCurrentOpponentsScreen(const Value& profileId);
    ScreenPtr showBadgeScreen(const Value& profileId);
    ScreenPtr showMasteredPlaylists(const Value& profileDetails);
    ScreenPtr showAchievements(const Value& profileId);
    ScreenPtr showReportUserScreen(const Value& pvpStatus, const Value& profileId = {});

    // Chat and head-to-head.
    ScreenPtr showChatScreen(const Value& pvpStatus, const Value& user, const Value& additionalContext = {});
    std::shared_ptr<IBasicScreen> showChatOptionsScreen(const Value& pvpStatus, const Value& additionalContext);
    ScreenPtr showStatsScreen(const Value& pvpStatus, const Value& user);
    // The viewer's saveOrCancel Future; goes back when it settles either way.
    FuturePtr showBigChatImage(const Value& picUrl, const Value& confirmTag = {}, const Value& closeButtonKey = {},
                               const Value& initImg = {}, const Value& startRect = {}, const Value& initBmp = {});
    FuturePtr showPreloadedImage(const Value& bitmapData, const Value& confirmTag = {},
                                 const Value& closeButtonKey = {});

    // Songs. Song details already current are given the song instead.
    ScreenPtr showSongDetailScreen(const Value& song, bool startPlaying = true, const Value& playlist = {},
                                   bool disposeSong = true, std::function<void()> updateLikesCallback = nullptr);
    ScreenPtr showArtistEventDetailsScreen(const Value& event, std::function<void()> onCloseCallback);
    ScreenPtr showReportSongScreen(const Value& song, const Value& playlist = {});
    // The device music service's playlist picker for a catalogue song (nothing opens it).
    ScreenPtr showAppleMusicPlaylistsScreen(const Value& songId);

    // Forwarders of the profile, chat and like services.
    void showAchievementsList(const Value& achievements);
    void updateOpponentListScreen(const Value& data);
    void updateLikedSongs();
    void updateChatScreen(const Value& messages, bool hasMore = false, bool scrollToBottom = false);
    bool isChatScreen() const;
    // The chat's send-failure notice, for the current screen when it shows a send's state.
    void showSendMessageError();
    // --- End of the screen entries.

private:
    struct NotificationEntry {
        std::string name;
        std::string imageUrl;
    };

    void onAnimatorTransitionComplete();
    // The shop popups' source: the current screen's text form.
    std::string shopPopupSource() const;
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
    bool _hasShownAScreen = false;
    std::vector<ScreenNavigationHistoryItem> _screenHistoryItems;
    std::shared_ptr<Sprite> _overlay = std::make_shared<Sprite>();
    std::shared_ptr<LoadingScreen> _loadingScreen;
    DisplayObjectPtr _currentPopUp;
    DisplayObjectPtr _partyHeader;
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
    // Built by name with the manager (or at first use); feeds the modal shop popups.
    ObjectPtr _shopPopupController;
    // Helpers of the screen entries.
    ScreenPtr buildScreen(const std::string& className, const std::vector<Value>& arguments);
    ScreenPtr showBuilt(const ScreenPtr& screen, bool keepPreviousScreen, int transition);
    ScreenPtr showViewer(const ScreenPtr& viewer);
    bool currentIs(const char* className) const;
    Lifetime _life;
};

}  // namespace qx
