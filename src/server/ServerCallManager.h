#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "server/ServerCall.h"
#include "server/ServerEndpoint.h"

namespace qx {

class ProfileId;

// The older road to the game server: one operation per endpoint, each posting form fields and
// answering through callbacks with the raw load event (a few go through QXVonoServerRequest and
// return its future instead). It holds the server root, runs the keep-alive ping after the last
// other call, adapts its callbacks to futures, and shows the server-error popup for failures
// without a handler of the caller's. Reached as instance().
class ServerCallManager {
public:
    // The idle limit of every call.
    static constexpr TimeMs TIMEOUT_MS = 60000;
    // The keep-alive ping's interval.
    static constexpr TimeMs PING_TIME_INTERVAL = 30000;
    // Pings after the last other call before the ping stops.
    static constexpr int PING_MAX_COUNT = 10;
    // The keep-alive ping's path.
    static constexpr std::string_view PING_PATH = "api/v3/me/ping";

    // Gets the load event of a call (the reply text is its target's data).
    using Callback = ServerCall::SuccessCallback;
    // Gets the error event of a call, with or without the diagnostic text.
    using FailureCallback = ServerCall::FailureCallback;
    // Gets a parsed reply, a ServerError or a failure value.
    using ValueCallback = std::function<void(const Value&)>;

    // Starts the ping timer.
    ServerCallManager();
    ServerCallManager(const ServerCallManager&) = delete;
    ServerCallManager& operator=(const ServerCallManager&) = delete;

    // The registry, created (and its ping started) on first use.
    static ServerCallManager& instance();
    // Drops the registry and its ping (tests).
    static void resetInstance();

    // The server root followed by path, with exactly one "/" between them.
    static std::string getUrlForPath(const std::string& path);
    // A success callback that settles trigger from the reply text: a reply that parses to a set
    // value completes it, or fails it with its `error` value when it has that key; anything
    // else fails it with "Couldn't parse JSON data.".
    static Callback futureToCallback(const TriggerFuturePtr& trigger);

    // Stop and restart the ping timer; its count stays.
    void pausePing();
    void resumePing();
    // Whether the network service reports a connection (logged).
    bool hasInternetConnection() const;
    // Pings sent or skipped since the last other call.
    int pingCount() const { return _pingCount; }

    // Account and session.
    FuturePtr authenticate(Value data, ValueCallback callback = {}, ValueCallback callbackError = {});
    FuturePtr create(Value data, ValueCallback callback = {}, ValueCallback callbackError = {});
    FuturePtr refreshClient(Value data, ValueCallback callback = {}, ValueCallback callbackError = {});
    FuturePtr getClientConfig(Value data, ValueCallback callback = {}, ValueCallback callbackError = {});
    // A transport failure gets the stock popup, then afterFailure when given.
    void sendValidationEmail(Value data, Callback callback,
                             std::function<void(const ServerCallEventPtr&)> afterFailure = {});
    void deleteAccount(const std::string& userId, Callback callback, FailureCallback errorCallback);
    void getExperiments(ValueCallback callback, FailureCallback errorCallback);

    // The player.
    FuturePtr updateUser(Value data);
    FuturePtr updateUserAskedInfo(Value data);
    void usePowerUp(Value data, Callback callback);
    void getAchievementsProgress(const std::string& userId, Callback callback);
    void sendRateFeedback(const std::string& userId, const std::string& feedback, int rate);
    TriggerFuturePtr setAdvancedSettings(Value data, Callback callback = {});
    void getUserFlags(const std::string& userId, Callback callback = {}, FailureCallback errorCallback = {});
    void setUserFlags(const std::string& userId, const Value& flags, Callback callback,
                      FailureCallback errorCallback = {});
    void deleteUserFlags(const std::string& userId, const Value& flags, Callback callback,
                         FailureCallback errorCallback = {});
    void getSaleStatus(const std::string& userId, const std::string& campaignId, Callback callback,
                       FailureCallback errorCallback);
    void fetchBlockedUsers(const std::string& userId, int startIndex, Callback callback, FailureCallback errorCallback);
    void unblockUser(const std::string& userId, const std::string& opponentId, Callback callback,
                     FailureCallback errorCallback);

    // Challenges and opponents.
    // An empty `answers` list is reported as a client error and sent all the same.
    void sendQuizResult(Value data, Callback callback, FailureCallback onFail);
    void deletePvpStatus(Value data, Callback callback);
    void getStats(Value data, Callback callback);
    void nudgeUser(Value data, Callback callback, FailureCallback onErrorCallback);
    void practiceQuizGet(const std::string& genreId, Callback callback, FailureCallback errorCallback);
    void practiceQuizFinish(Value data, Callback callback, FailureCallback errorCallback);
    // A transport failure goes to errorCallback; without one it is only logged.
    void checkEmailExistence(const std::string& email, Callback callback, FailureCallback errorCallback = {});
    void checkLoginExistence(const std::string& login, Callback callback);
    void getBestMatchesDetails(const std::string& userId, Callback callback);
    void getOpponentsDetails(const std::string& userId, const Value& opponentIds, Callback callback);
    void shuffleBestMatch(const std::string& userId, const std::string& opponentId, Callback callback);
    void getSuggestedOpponents(const std::string& userId, const Value& playingFriendIds, int limit, Callback callback,
                               FailureCallback failCallback);
    void getPreviousOpponents(const std::string& userId, int listStart, int listLength, ValueCallback callback,
                              FailureCallback errorCallback);
    void getPreviousOpponent(const std::string& userId, const std::string& opponentId, Callback callback,
                             FailureCallback errorCallback);
    FuturePtr getWeeklyResetData();
    FuturePtr collectWeeklyReset();

    // Playlists.
    // A transport failure of the details, the activation or the power-up purchase gets the
    // stock popup, then afterFailure when given.
    void getPlaylistInfo(const std::string& userId, const std::string& genreId, Callback callback,
                         const std::optional<std::string>& opponentId = std::nullopt,
                         const std::optional<std::string>& deviceType = std::nullopt,
                         std::function<void(const ServerCallEventPtr&)> afterFailure = {});
    void getNextSongsInfo(const std::string& userId, const std::string& genreId, int pageNumber, Callback callback);
    void purchaseGenre(Value data, Callback callback, FailureCallback errorCallback);
    void activateGenreBatch(Value data, Callback callback, std::function<void(const ServerCallEventPtr&)> afterFailure = {});
    void genrePick(const Value& genreIds, Callback callback, FailureCallback errorCallback);
    // The playlist's public web page; the callback gets the load event with the page's text.
    void getPlaylistOpengraph(const std::string& genreId, Callback callback);
    void getAdvertisedPlaylists(const std::string& userId, Callback callback);
    void getNewPlaylists(const std::string& userId, Callback callback);
    void updateOneTimeOffer(const std::string& userId, const std::string& offerType, Callback callback);
    void inviteForFreePlaylist(Value data, Callback callback);
    FuturePtr joinRereleasedPlaylistMasteryRace(const std::string& playlistId);

    // Shop.
    void getCashList(const std::string& currency, Callback callback, FailureCallback errorCallback = {});
    // getCashList's fields, plus `dailySpinId` when a revive product is given.
    void getDailyBonusResetInfo(const std::string& currency, const std::optional<std::string>& reviveProductId,
                                Callback callback);
    void getPowerUpsList(Callback callback);
    void purchasePowerUp(Value data, Callback callback, std::function<void(const ServerCallEventPtr&)> afterFailure = {});
    TriggerFuturePtr pingPowerupOffer();

    // Songs and music services.
    void getLikedObjects(const Value& users, const Value& objects, const std::string& fbAccessToken, Callback callback,
                         FailureCallback failCallback);
    void like(const Value& objects, const std::string& userId, const std::string& fbAccessToken);
    void unlike(const Value& objects, const std::string& userId, const std::string& fbAccessToken);
    void processYouTubePermalink(const std::string& songId, const std::string& userId, Callback callback);
    void getBandsInTownInfo(const Value& artists, Callback callback);
    void reportSong(Value data, Callback callback);
    FuturePtr getAppleMusicDeveloperToken();

    // Profiles.
    void getProfileDetails(const std::string& userId, const ProfileId& profileId, Callback callback,
                           FailureCallback errorCallback);
    void getProfileDetailsOnlineStatus(const std::string& userId, const std::string& opponentId, Callback callback,
                                       FailureCallback callbackError);
    // A transport failure is logged (no popup) and handed to errorCallback.
    void getOpponentProfileDetailsList(const std::string& userId, const std::string& profileId, Callback callback,
                                       FailureCallback errorCallback = {});
    void getOpponentPlaylistInfo(const std::string& userId, const std::string& opponentId, Callback callback,
                                 FailureCallback errorCallback);
    void fetchAdditionalSongDetails(const std::string& userId, const std::string& profileId, int pagingNumber,
                                    Callback callback, FailureCallback errorCallback = {});

    // Analytics.
    FuturePtr trackAppOpened(const std::string& link);
    void logFeaturedPlaylistEvent(const std::string& ref, const std::string& type);
    void trackPlaybackSamples(const Value& samples);
    void incrementCounter(const std::string& counter);
    void sendCrashId(Value params);

private:
    // Posts data (an empty object for none) to path with the common fields, and makes the
    // call; a missing failure callback becomes onServerError.
    void call(const std::string& path, const std::string& method, Value data, Callback callback,
              FailureCallback failureCallback = {});
    // The data object of an endpoint: data (or a new object) with the row's fields written in.
    static Value endpointData(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments);
    // An endpoint answered with the load event (or ignored), or parsed.
    void eventCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                   Callback callback = {}, FailureCallback failureCallback = {});
    void parsedCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                    ValueCallback callback, FailureCallback failureCallback);
    TriggerFuturePtr triggerCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                                 Callback callback = {});
    FuturePtr futureCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                         ValueCallback callback = {}, ValueCallback callbackError = {});

    void startPingTimer();
    void onPingTick();

    // The stock callbacks.
    static void defaultCallback(const ServerCallEventPtr& event);
    static void discardServerError(const ServerCallEventPtr& event);
    static void onServerError(const ServerCallEventPtr& event, const std::string& diagnostic);
    static Callback jsonCallback(ValueCallback callback);
    // onServerError, then afterFailure; none without afterFailure.
    static FailureCallback popupThen(std::function<void(const ServerCallEventPtr&)> afterFailure);

    Timer _pingTimer;
    int _pingCount = 0;
};

}  // namespace qx
