#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/NoNetworkPopupController.h"
#include "core/async/Future.h"
#include "core/async/OperationQueue.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/text/TextFormat.h"
#include "server/IGameHost.h"
#include "ui/INativeText.h"
#include "ui/IPictureCache.h"
#include "ui/IStageTextFactory.h"

namespace qx {

class DisplayObject;
class IsLikedSearchResults;
class Object;
class AssetCacheManager;
class SessionProxy;
class TrackerController;
class IAttributionDataProvider;
class INativeTextRegistry;
class ScreenManager;
class Stage;
class TextField;
class User;

// The central game object, made once by the app entry: it creates the proxies, controllers and
// managers in a fixed order, holds the app's web links, forwards popups and screens to the
// screen manager, takes the player home, logs out with the purge of every player's data, and
// serves likes and feedback. It installs itself as the server layer's IGameHost.
//
// It also holds the registry of native text inputs: screens replace their designed text fields
// by native inputs under an identifier and get the same input back when they ask again; the
// screen manager finds a screen's inputs to freeze them. Identifiers of inputs that belong to a
// screen hold the screen class's name followed by more ("EditProfileScreen.locationTextField").
class Game final : public IGameHost, public IStageTextFactory {
public:
    // Makes the inputs (NativeText unless set otherwise).
    using NativeTextFactory = std::function<std::shared_ptr<INativeText>()>;
    // Makes the platform inputs under the native ones (MobileStageText unless set otherwise).
    using StageTextFactory = std::function<std::shared_ptr<IStageText>()>;
    // An operation waiting for the home screen.
    using HomeOperation = std::function<FuturePtr()>;

    // What the entry hands the game object.
    struct Config {
        std::string appVersion;
        std::shared_ptr<Stage> stage;
        std::shared_ptr<ScreenManager> screenManager;
        // The playlist purchase manager, song player manager and currency manager are made by
        // their subsystems' registered factories (see GameServiceFactories) until they land.
        std::shared_ptr<AssetCacheManager> assetCacheManager;
        NativeTextFactory nativeTextClass;
        StageTextFactory stageTextClass;
        // The interstitial definitions and the carousel's slide pool.
        Value interstitials;
        Value carousels;
        // Told the name of each construction step as it starts (the start-up trace, tests).
        std::function<void(const std::string& step)> stepListener;
    };

    // Link constants (hosts are build settings).
    static const std::string HELP_URL;
    static const std::string REPORT_ISSUES_URL;
    static const std::string CREDITS_URL;
    static const std::string PRIVACY_POLICY_URL_BASE;
    static const std::string TOS_URL_BASE;
    static const std::string LEARN_ABOUT_DATA_URL;
    static const std::string MOPUB_PRIVACY_POLICY_URL;
    static const std::string DAILY_BONUS_HELP_URL;
    static const std::string GOOGLE_PLAY_ACCOUNT;
    static const std::string IMAGE_CDN_ROOT_PATH;
    // The countries with their own privacy policy and terms of use.
    static const std::vector<std::string> SPECIFIC_TOS_PP_COUNTRY_CODES;

    // Builds the one game object (replacing an earlier one) and installs it.
    static Game& create(Config config);
    // The game object; null before create.
    static Game* current();

    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The signed-in player's profile has an active VIP record.
    static bool isVip();
    // The lower-cased country suffix of the legal pages ("us" unless the country has its own).
    static std::string legalCountrySuffix(const std::optional<std::string>& countryCode);
    static std::string PRIVACY_POLICY_URL();
    static std::string TOS_URL();

    // Forwarding to the screen manager.
    void showErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) override;
    void showErrorPopup(const std::string& title, const std::optional<std::string>& message,
                        std::function<void()> callback, bool useNative);
    void showOneButtonPopup(const std::string& title, const std::string& text, std::function<void()> callback,
                            const std::string& buttonText) override;
    void showTwoButtonPopup(const std::string& title, const std::string& text, std::function<void()> yes,
                            std::function<void()> no, const std::string& yesText, const std::string& noText,
                            const std::string& popupType) override;
    void showNativeErrorPopup(const std::string& title, const std::string& message,
                              std::function<void()> callback) override;
    FuturePtr showServerErrorPopup(const std::string& addedText = "") override;
    // Shows the no-network popup unless it is the popup on screen already.
    void showNoInternetConnectionPopup() override;
    bool showsNoInternetConnectionPopup() const override;
    void showLoadingScreen() override;
    void removeLoadingScreen() override;
    void removePopup() override;
    void showPreviousScreen() override;
    void syncIntroAnimation(const std::shared_ptr<DisplayObject>& splash);
    void showScreen(const std::string& className, bool keepHistory) override;
    void showSignupScreen() override;
    void onNextScreenChange(std::function<void()> callback) override;
    bool canDisplayReferralScreen() override;
    void showBonusPopUp(const std::string& type, int amount) override;
    std::shared_ptr<IPreviousOpponentsScreen> showPreviousOpponentsScreen() override;
    void showFriendListScreen() override;
    // Closes the music-video popup when it is the current popup.
    void removeYoutubeVideo();
    // The game's part of a return to the app (the entry calls it once the client configuration
    // is in): closes a playing video and, unless a social-network nudge went out less than
    // NUDGE_QUIET_PERIOD_MS ago on Android, refreshes the chat, re-syncs the clocks and tells
    // the rewarded-video views to look again.
    void onFocusIn();
    static constexpr std::int64_t NUDGE_QUIET_PERIOD_MS = 30000;
    // The song detail screen for a song (its data; none for the empty screen).
    void showSongDetails(const Value& song, bool startPlayingSong) override;

    // Going home.
    void showMainScreen() override;
    void showMainScreenNoUpdate() override;
    void cancelQuizAndGoBackHome(bool withPopUp = true) override;
    // Completed at the first home screen after construction or after a logout.
    FuturePtr mainScreenShown() const { return _mainScreenShown; }
    void queueOperationForHomeScreen(HomeOperation operation);
    void startOperationQueueForHomeScreen();

    // Player and device queries.
    std::string getDeviceModel() const;
    std::string getDeviceType() const;
    bool isAmazonDevice() const;
    std::shared_ptr<User> getUser() const;
    std::string getUserFacebookId() const;
    std::string getUserName() const override;
    bool isNewPlayer() const;
    bool isFreeVipTrialAvailable() const;
    bool shouldShowVipUpsellPromos() const override;
    bool shouldShowWeeklyVipUpsell() override;
    bool isCurrentUserOnline() const override;
    bool isCurrentUserVip() override { return isVip(); }
    bool hasInternetConnection() override;
    IAttributionDataProvider* attributionDataProvider() override { return _attributionDataProvider; }
    void setAttributionDataProvider(IAttributionDataProvider* provider) { _attributionDataProvider = provider; }

    // Session and social operations.
    FuturePtr logout(const std::optional<std::string>& errorMessage) override;
    FuturePtr logout(const std::optional<std::string>& errorMessage, bool didDeleteAccount) override;
    void purgeDataOnLogout() override;
    FuturePtr showPopUpWithFuture(const std::string& className, std::vector<Value> arguments) override;
    // The sign-up's popups: the age-and-gender question (its answers read through the popup
    // class's installed IAgeGenderAnswers; without one nothing waits for it) and the
    // validate-e-mail reminder.
    FuturePtr showAgeGenderPopUp() override;
    bool ageGenderPopUpWasDisplayedAndAccepted() override;
    Value takeAgeGenderPopUpData() override;
    void showValidateEmailPopUp() override;
    void purgeLocallyCachedData();
    void sendUnblockRequest();
    void sendRateFeedback(const std::string& feedback, int rate);
    void clearFacebookRequests() override;
    bool userLikePage(const std::string& pageId) const;
    // The like steps, through the like manager with the server operations of each: whether
    // the players like the like ids (the player alone when userId is the player's or empty,
    // else userId and the player), the latest answer to a receiver, like and unlike.
    void isLiked(const std::vector<std::string>& likeIds, const std::string& userId);
    // Hands the latest query's answer to receiver once: at once when it is there, else when
    // the query answers; a later receiver replaces one still waiting. A failed query never
    // calls it.
    void isLikedDataReady(std::function<void(const std::shared_ptr<IsLikedSearchResults>&)> receiver);
    void like(const std::shared_ptr<Object>& likeable);
    void unlike(const std::shared_ptr<Object>& likeable);
    void processYouTubePermalink(const std::string& songId) override;

    const std::string& appVersion() const { return _config.appVersion; }
    const std::shared_ptr<Stage>& stage() const { return _config.stage; }
    const std::shared_ptr<ScreenManager>& screenManager() const { return _config.screenManager; }
    const std::shared_ptr<AssetCacheManager>& assetCacheManager() const { return _config.assetCacheManager; }
    const StageTextFactory& stageTextClass() const { return _config.stageTextClass; }
    // What the entry handed over for the interstitial manager and the carousel controller.
    const Value& interstitials() const { return _config.interstitials; }
    const Value& carousels() const { return _config.carousels; }
    // A platform input of the entry's class.
    std::shared_ptr<IStageText> createStageText() override;
    // The tracking facade (a new one after each logout).
    const std::shared_ptr<TrackerController>& trackerController() const { return _trackerController; }
    // A service made by its subsystem's registered factory, by its field name
    // ("achievementController"); null when its subsystem registered none.
    std::shared_ptr<void> service(const std::string& fieldName) const;
    // Makes a field through its subsystem's registered factory after construction (the
    // entry's local retention controller); nothing when none is registered or it exists.
    void addService(const std::string& fieldName);
    template <class T>
    std::shared_ptr<T> serviceAs(const std::string& fieldName) const {
        return std::static_pointer_cast<T>(service(fieldName));
    }

    // Replaces the text field by a native input placed over it, registered under identifier;
    // an identifier already registered gives its input and leaves the field alone.
    static std::shared_ptr<INativeText> replaceTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                 const std::string& identifier,
                                                                 INativeText::Callback onFocus = nullptr,
                                                                 const Value& properties = {},
                                                                 const std::optional<TextFormat>& tFormat = std::nullopt,
                                                                 unsigned lineCount = 1, bool forceListeners = false);
    // The same for an e-mail address: an e-mail keyboard with "next" unless properties are given,
    // the centred input format unless one is given, and, on devices whose inputs behave, no
    // blank, line break or comma.
    static std::shared_ptr<INativeText> replaceEmailTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                      const std::string& identifier,
                                                                      INativeText::Callback onFocus = nullptr,
                                                                      const Value& properties = {},
                                                                      const std::optional<TextFormat>& tFormat = std::nullopt);
    // For inputs on screens that move: every listener on, no auto-correction, the given scale
    // ratio (the app's when 0).
    static std::shared_ptr<INativeText> replaceMovingNativeTextInstance(const std::shared_ptr<TextField>& toReplace,
                                                                        const std::string& identifier,
                                                                        INativeText::Callback onFocus = nullptr,
                                                                        const Value& properties = {},
                                                                        double scaleRatio = 0, unsigned numLines = 1);
    // The input registered under identifier; null when none.
    static std::shared_ptr<INativeText> getNativeTextById(const std::string& identifier);
    // Takes the input off the display, disposes it and frees its identifier.
    static void disposeNativeText(const std::string& identifier);
    // Without a class, every registered input; with one, those whose identifier holds the class
    // name (without its package) followed by at least one more character.
    static std::vector<std::shared_ptr<INativeText>> retrieveNativeTextByScreen(
        const std::optional<std::string>& screenClass = std::nullopt);
    // An Amazon device, or an OS version above "13" compared as text.
    static bool isNativeTextBuggy();

    static void setNativeTextClass(NativeTextFactory factory);
    // Set when the game object is built, from the device's OS version.
    static bool isIceCreamSandwich();
    static void setIceCreamSandwich(bool value);
    // Whether an OS version text is greater than "13", compared character by character.
    static bool isIceCreamSandwichVersion(const std::string& osVersion);

    // The registry as the screen manager reaches it, and its installation.
    static INativeTextRegistry& nativeTextRegistry();
    static void installNativeTextRegistry();

    // Back to program start (tests): drops the game object and the input registry.
    static void resetInstance();

private:
    struct Token {
        explicit Token() = default;
    };

public:
    Game(Token, Config config);

private:
    void construct();
    void step(const std::string& name);
    void makeService(const std::string& fieldName);
    void purgeProxy(const std::string& fieldName);
    void startPartyManager();
    FuturePtr serverLogout(bool didDeleteAccount);
    std::string facebookToken() const;
    std::string ownUserId() const;
    void goHome(bool refresh);
    void onConnectionStatusChange(bool connected);
    void onDebugKey(unsigned keyCode);
    static std::optional<std::string> consentCountryCode();

    Config _config;
    // The toolkit's picture caches over the picture service, installed while this holds it.
    std::unique_ptr<IPictureCache> _pictureCache;
    IAttributionDataProvider* _attributionDataProvider = nullptr;
    struct Service {
        std::string fieldName;
        std::shared_ptr<void> object;
        std::function<void()> purge;
        std::function<std::size_t()> listenerCount;
    };
    std::vector<Service> _services;
    std::shared_ptr<SessionProxy> _session;
    std::shared_ptr<TrackerController> _trackerController;
    TriggerFuturePtr _mainScreenShown = std::make_shared<TriggerFuture>();
    OperationQueue _operationQueueForHomeScreen;
    NoNetworkPopupController _noNetworkPopup;
    Lifetime _lifetime;
};

}  // namespace qx
