#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"

namespace qx {

class FacebookFriend;
class IFacebookUserService;
class IPreviousOpponentsScreen;
class ISuggestedOpponentService;
class IStartupLoader;
class MyProfileSummary;
class PvPStatus;
class User;
class VonoReminder;

// The session: the road from the app's start or a login to the home screen with the player's
// data (the stored reply shown at once, the start-up loader's early reply, full fetches with
// retries, the client configuration), the refresh on demand, the processing of every reply of
// player data, the auth token, logout and the handling of an unsupported client version.
class SessionController : public AbstractController {
    // The right to construct, which only instance() has: there is never a second controller.
    struct Token {
        explicit Token() = default;
    };

public:
    // A fetch of player data: a future of the reply object.
    using FetchFunction = std::function<FuturePtr()>;

    // A full fetch is tried this many times in a row before the own profile was processed.
    static constexpr int MAX_FULL_FETCH_ATTEMPTS = 5;
    // A challenge deleted on this device stays hidden this long, seconds.
    static constexpr double DELETION_WINDOW_SECONDS = 300;

    explicit SessionController(Token);
    ~SessionController() override;
    SessionController(const SessionController&) = delete;
    SessionController& operator=(const SessionController&) = delete;

    // The app's session controller, created on first use.
    static SessionController& instance();
    // Drops it (tests).
    static void resetInstance();

    // The own profile's auth token when it has one; otherwise, once the game object exists,
    // the player's server token; otherwise none.
    virtual std::optional<std::string> getServerToken() const;
    // The app-wide logout, with the reason reported as a client error when one is given: the
    // full-fetch retry count, the new-user mark and processedUserData cleared first. A failed
    // future while there is no game object.
    virtual FuturePtr logout(const std::optional<std::string>& errorToLog = std::nullopt);
    // The unsupported client version: logout, then the update popup whose closing sends the
    // player to the store. Nothing while it is under way.
    virtual void onDeprecatedVersionDetected();
    // Opens the app's store page and ends the unsupported-version handling.
    virtual void goToAppStore();

    // --- Start
    // Registers the start-up loader whose early replies the session uses (not owned; it lives
    // for the process).
    void setStartupLoader(IStartupLoader* loader) { _startupLoader = loader; }
    IStartupLoader* startupLoader() const { return _startupLoader; }
    // Completes the SDK's initialise future when the own profile exists.
    void configVonoSdkApp();
    // Applies the experiments of the stored refresh reply, when it holds any.
    void getExperimentsFromDisk();
    // Shows the stored refresh reply without its player part when it is usable (it has a
    // `serverTimestamp` and neither its daily-bonus nor its weekly-reset time has passed) and
    // succeeds; fails when no stored reply is usable. Applies the stored client configuration.
    FuturePtr getFullUserFromDisk();
    // Applies the stored client configuration and processes the start-up loader's early
    // refresh reply; successCallback runs on success. No retry.
    FuturePtr getFullAuthenticatedUserFromPreloader(std::function<void()> successCallback = {});
    // A full fetch of the player data, retried at once until MAX_FULL_FETCH_ATTEMPTS failures in
    // a row while the own profile has not been processed.
    FuturePtr getFullAuthenticatedUser();
    // The common full fetch: nothing (a completed future) while refreshes are switched off;
    // otherwise the fetch's reply processed, then the session follow-up, or on failure the
    // generic, unknown-user and no-network handling.
    FuturePtr fetchFullUserData(const FetchFunction& quavixUserDataMethod);
    // The start-up loader's early experiment reply: fails when the reply is none, and at once
    // when no loader is registered or its experiment request is used up.
    FuturePtr fetchExperimentDataFromPreloader();
    // Gets the client configuration (the stored copy when younger than a day unless forced)
    // and applies it; succeeds with null or fails with the request's error.
    FuturePtr getClientConfig(bool forceRefresh = false);
    // Applies a client configuration: sales, the game constants, interstitials and ad zones,
    // the carousel (with the sale views appended); completes result when given.
    void updateClientConfig(const Value& data, const TriggerFuturePtr& result = nullptr);
    // The login pipeline with the login's fetch function, ending on the home screen.
    FuturePtr loginAndGetFullUser(const FetchFunction& dataFetchFunc);
    // After the player linked a social account: a full fetch through the login request.
    FuturePtr authenticateAndGetFullUser();
    // Processes the reply's `meData` as the own profile, then announces the login; the own
    // profile or null.
    std::shared_ptr<MyProfileSummary> processLoginData(const Value& requestData);
    // At the game object's creation and every new tracking session.
    void onVonoSessionStarted(const std::string& sessionId);
    // "UnknownUser": the authentication-error popup, whose closing logs out.
    void handleUnknownUserError(const Value& error);
    // The no-network popup when the device has no connection.
    void showNotConnectedPopUpIfError();
    // Switch full fetches off and on again.
    void disableSessionRefreshOnFocusIn();
    void enableSessionRefreshOnFocusIn();

    // --- Refresh and processing
    // The refresh on demand: a completed future when none is due; otherwise a difference
    // refresh (a full one once the daily-bonus or weekly-reset time has passed).
    FuturePtr getUpdateOfAuthenticatedUser();
    // Processes a reply of player data (profiles, reminders, the player and what follows);
    // the reply, or null when it lacks `user` or `pvp`: then nothing of it is processed, a
    // client error is logged and the fetch that brought it fails as for an unreadable reply.
    Value processVonoSdkData(const Value& data);
    // The player part and what follows it; the same result as processVonoSdkData.
    Value processQuavixUserData(const Value& data);
    // Everything but the player part: counters, the challenge list, the configuration part,
    // the refresh times and session analytics; the same result as processVonoSdkData.
    Value processQuavixPvpsData(const Value& data);
    // Builds and installs the challenge list.
    void updatePvps(const std::string& userId, const Value& rawPvpStatusArray);
    // The configuration part of a reply.
    void updateUserConfig(const Value& data);
    // Starts a challenge a reply asked for; whether the link was taken.
    bool tryStartingChallengeFromDeepLink(const std::optional<std::string>& userId,
                                          const std::optional<std::string>& opponentId);
    // Session analytics of a processed reply.
    void trackQuavixSession(bool isNewUser, bool isNewPlayer);
    // Follow-up of a processed start or refresh.
    void onSessionStarted();
    // Dispatches userDataUpdatedFromServer with the current player.
    void onUserDataUpdatedFromServer();
    // Starts the VIP clock from an own profile with VIP data.
    void onMeUpdated(const std::shared_ptr<MyProfileSummary>& me);

    // Whether the unsupported-version handling is under way.
    bool deprecatedShown() const { return _deprecatedShown; }
    // Failed full fetches in a row.
    int retryCount() const { return _retryCount; }

    // --- Previous opponents
    // The page size of the previous-opponents list.
    static constexpr int PREVIOUS_OPPONENTS_REQUEST_SIZE = 20;
    // How long a page may take before the time-out popup.
    static constexpr TimeMs PREVIOUS_OPPONENTS_TIMEOUT_MS = 20000;
    // Opens the previous-opponents screen, remembers it and asks for the next page.
    void showPreviousOpponents();
    // Asks for the next page of previous opponents unless the challenge controller has them all;
    // whether a request went out. timeOutCallback replaces the one of any earlier request and
    // runs when the page has not arrived within PREVIOUS_OPPONENTS_TIMEOUT_MS.
    bool loadPreviousOpponents(std::function<void()> timeOutCallback = {});
    // Stops the time-out of the page under way.
    void stopPreviousOpponentsTimer();
    // The next page starts from the first previous opponent again; replies to earlier requests
    // are dropped.
    void resetPreviousOpponentsRequestIndex() {
        _previousOpponentsRequestIndex = 0;
        ++_previousOpponentsGeneration;
    }
    // The screen on the display that pages go to (it registers when added to the display and
    // unregisters when destroyed); unregistering another screen changes nothing.
    void registerPreviousOpponentsScreen(const std::weak_ptr<IPreviousOpponentsScreen>& screen);
    void unregisterPreviousOpponentsScreen(const IPreviousOpponentsScreen* screen);
    // The position of the next page.
    int previousOpponentsRequestIndex() const { return _previousOpponentsRequestIndex; }

    // --- Profiles of the challenge list
    // Fetches, in one request, the profiles not cached yet of those ids (leaving out empty ids
    // and ids already being fetched) and hands them to the challenges of the list. callback
    // runs once they are in, or at once when nothing is to be fetched or nobody is signed in; on
    // a failure errorCallback gets the error (callback runs instead when there is none).
    void refreshUserInfo(const std::vector<std::string>& userIds, std::function<void()> callback = {},
                         std::function<void(const Value&)> errorCallback = {});
    // refreshUserInfo as a future without value, tried again at once up to timesToRetry times;
    // fails with the last error.
    FuturePtr refreshUserInfoWithFuture(const std::vector<std::string>& userIds, int timesToRetry = 0);

    // --- Friends
    // For a player signed in with the social network: the friends list screen, with the
    // loading screen until the friends fetch ends. Nothing for other players.
    void showFriendList();
    // The running friends fetch, or a new one.
    FuturePtr fetchFacebookFriendsData(std::function<void(const Value&)> callback = {}, std::function<void()> closeCallback = {});
    // A future of the invitable friend with that full name (a FacebookFriend), or of null.
    FuturePtr getInvitableFacebookFriend(const std::string& facebookFullName);
    // The friend of the session's friends list who is that challenge's opponent; null when the
    // opponent has no social-network id or is not a friend.
    std::shared_ptr<FacebookFriend> checkNewPvpIsAnAlreadyPlayingFriend(const PvPStatus& pvpStatus) const;
    // The opponent-suggestion service; null before it exists.
    ISuggestedOpponentService* getSuggestedOpponentService() const;
    // A future of the player's own social-network data.
    FuturePtr fetchFacebookUserInfo();

    // --- Identity
    // The picture address of that player.
    std::string getUserPictureUrl(const std::string& userId) const;
    // The newest pending e-mail reminder (an address not confirmed yet); null when none.
    std::shared_ptr<VonoReminder> getLastPendingEmail() const;
    // True without an own profile, and for a player with neither an address nor a pending one.
    bool isCurrentUserDummy() const;
    // The log-out confirmation popup: yes logs out, anything else just closes it.
    void askConfirmationForLogout();

    // Set once the player's own profile has been processed and saved in this session.
    bool processedUserData = false;

    // After every processed start or refresh.
    Signal<> userDataUpdated;
    // After every processed fetch from the server, with the player.
    Signal<const std::shared_ptr<User>&> userDataUpdatedFromServer;

private:
    FuturePtr fetchQuavixUserData(double since);
    FuturePtr fetchQuavixUserDataFromPreloader();
    FuturePtr fetchOrCreateQuavixUserData();
    Value createRefreshData();
    void retryGetUserIfNecessary(const Value& error);
    void forceInitializeVonoSdk();
    void displaySpecialEventIfNecessary();
    // The client error of a reply without that key; null, the result of its processing.
    static Value refuseReply(const std::string& message);
    // The processed reply of player data, or the failure of a reply that cannot be processed.
    Either processedOrFailed(const Value& data);
    // The failure of a reply that reaches a controller that has ended; nothing of it is read.
    static Either ended();
    // A page asked from listStart: appended only while that is still the next page.
    void onPreviousOpponentsPage(const Value& page, int listStart, unsigned generation);
    void onPreviousOpponentsFailed();
    void onPreviousOpponentsTimeOut();
    void refreshUserInfoAttempt(const std::vector<std::string>& userIds, const TriggerFuturePtr& result, int timesToRetry);
    // The friends service, followed so that each refresh of the friends list rebuilds the
    // suggestions.
    IFacebookUserService* facebookUserService();

    bool _deprecatedShown = false;
    IStartupLoader* _startupLoader = nullptr;
    int _retryCount = 0;
    bool _analyticsFirstTime = true;
    bool _newUserTracked = false;
    int _previousOpponentsRequestIndex = 0;
    unsigned _previousOpponentsGeneration = 0;
    std::weak_ptr<IPreviousOpponentsScreen> _previousOpponentsScreen;
    Timer _previousOpponentsTimer;
    std::function<void()> _previousOpponentsTimeOutCallback;
    // Ids whose profiles are being fetched, in the order asked.
    std::vector<std::string> _refreshingUserIds;
    IFacebookUserService* _followedFriendsService = nullptr;
    ScopedConnection _friendsListRefreshed;
    Lifetime _lifetime;
};

}  // namespace qx
