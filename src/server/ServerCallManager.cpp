/*
 * Gives the game one method per server endpoint, driven by a table that names each path, its HTTP
 * method, its data fields and how replies and failures are handled. A method picks its row and
 * hands over its arguments; endpointData turns them into the request data, and eventCall,
 * parsedCall, triggerCall or futureCall sends it. The first three go through call, which adds the
 * common fields and starts a ServerCall, while futureCall uses QXVonoServerRequest. The manager
 * also runs a ping timer, which calls made through call restart.
 */
#include "server/ServerCallManager.h"

#include <cassert>
#include <cmath>
#include <memory>

#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/util/GUID.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "server/IGameHost.h"
#include "server/ProfileId.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/VonoJSONRequest.h"
#include "shop/OffersProxy.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

const InstanceResets::Registration serverCallManagerResetRegistration(InstanceResets::Game, &ServerCallManager::resetInstance);

std::unique_ptr<ServerCallManager>& serverCallManagerCurrent() {
    static std::unique_ptr<ServerCallManager> manager;
    return manager;
}

using Endpoint = ServerEndpoint;
using Reply = ServerEndpoint::Reply;
using Failure = ServerEndpoint::Failure;
using Source = ServerEndpoint::Source;

constexpr std::string_view POST = "POST";
constexpr std::string_view GET = "GET";
// Rows marked CALLERS belong to methods that pass on a data object, and OWN rows to methods that
// start from an empty one. endpointData does not read the flag, so the method itself has to pass
// the right data.
constexpr bool CALLERS = true;
constexpr bool OWN = false;

// Such a field takes the next unused argument by position; the name is only the key it is sent
// under. The order of the arg entries in a row must therefore match the argument list in its
// method.
Endpoint::Field arg(std::string_view name) { return {name, Source::Argument}; }
Endpoint::Field sessionUser() { return {"userId", Source::SessionUserId}; }
Endpoint::Field sessionToken() { return {"authToken", Source::SessionToken}; }

// The paths that more than one row uses.
constexpr std::string_view CASH_LIST = "api/v3/shop/cash/list";

// The endpoint table: every path of the registry, written once.
struct Endpoints {
    // Account and session.
    Endpoint authenticate{"api/v3/account/start", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint create{"api/v3/account/create", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint refreshClient{"api/v3/me/refresh", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint getClientConfig{"api/v3/me/campaigns", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint sendValidationEmail{"api/v3/account/email/verify", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint deleteAccount{"api/v3/account/delete", POST, OWN, {arg("userId")}, Reply::Event, Failure::Caller};
    // The path is the shared PING_PATH constant because call compares against it to tell pings
    // from the player's own activity.
    Endpoint ping{ServerCallManager::PING_PATH, POST, OWN, {sessionUser()}, Reply::Ignored, Failure::Logged};
    // Identified by the installation and not by a player. Having no userId, the request also gets
    // no authToken from call.
    Endpoint getExperiments{
        "api/v3/me/experiment/get", POST, OWN, {{"installId", Source::InstallId}}, Reply::Parsed, Failure::Caller};

    // The player.
    Endpoint updateUser{"api/v3/me/update", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint updateUserAskedInfo{"api/v3/me/asked-info", POST, CALLERS, {}, Reply::Future, Failure::Result};
    Endpoint usePowerUp{"api/v3/me/powerup/use", POST, CALLERS, {}, Reply::Event, Failure::Logged};
    Endpoint getAchievementsProgress{
        "api/v3/me/achievement/progress", POST, OWN, {arg("userId")}, Reply::Event, Failure::Popup};
    Endpoint sendRateFeedback{"api/v3/me/rate/feedback", POST, OWN, {arg("userId"), arg("feedback"), arg("rate")},
                              Reply::Ignored, Failure::Popup};
    Endpoint setAdvancedSettings{"api/v3/me/settings/update", POST, CALLERS, {}, Reply::Trigger, Failure::Result};
    Endpoint getUserFlags{"api/v3/me/flags/get", POST, OWN, {arg("userId")}, Reply::Event, Failure::Popup};
    Endpoint setUserFlags{
        "api/v3/me/flags/update", POST, OWN, {arg("userId"), arg("flags")}, Reply::Event, Failure::Popup};
    Endpoint deleteUserFlags{
        "api/v3/me/flags/delete", POST, OWN, {arg("userId"), arg("flags")}, Reply::Event, Failure::Popup};
    Endpoint getSaleStatus{"api/v3/me/sales", POST, OWN, {arg("userId"), arg("campaignId")}, Reply::Event,
                           Failure::Caller};
    Endpoint fetchBlockedUsers{
        "api/v3/me/block/list", POST, OWN, {arg("userId"), arg("startIndex")}, Reply::Event, Failure::Caller};
    Endpoint unblockUser{
        "api/v3/me/block/unblock", POST, OWN, {arg("userId"), arg("opponentId")}, Reply::Event, Failure::Caller};

    // Challenges and opponents.
    Endpoint sendQuizResult{"api/v3/pvp/quiz/finish", POST, CALLERS, {}, Reply::Event, Failure::Caller};
    Endpoint deletePvpStatus{"api/v3/pvp/quiz/delete", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint getStats{"api/v3/pvp/quiz/stats", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint nudgeUser{"api/v3/pvp/nudge", POST, CALLERS, {}, Reply::Event, Failure::Caller};
    Endpoint practiceQuizGet{
        "api/v3/pvp/quiz/bots/get", POST, OWN, {sessionUser(), arg("genreId")}, Reply::Event, Failure::Caller};
    // The session's userId is written over one in the caller's data. With nobody signed in, the
    // caller's value stays.
    Endpoint practiceQuizFinish{"api/v3/pvp/quiz/bots/finish", POST, CALLERS, {sessionUser()}, Reply::Event,
                                Failure::Caller};
    Endpoint checkEmailExistence{
        "api/v3/pvp/match/email/check", POST, OWN, {arg("email")}, Reply::Event, Failure::Caller};
    Endpoint checkLoginExistence{
        "api/v3/pvp/match/login/check", POST, OWN, {arg("login")}, Reply::Event, Failure::Popup};
    Endpoint getBestMatchesDetails{
        "api/v3/pvp/match/best-matches/matches", POST, OWN, {arg("userId")}, Reply::Event, Failure::Popup};
    Endpoint getOpponentsDetails{"api/v3/pvp/match/best-matches/details", POST, OWN,
                                 {arg("userId"), arg("opponentIds")}, Reply::Event, Failure::Popup};
    Endpoint shuffleBestMatch{"api/v3/pvp/match/best-matches/shuffle", POST, OWN, {arg("userId"), arg("opponentId")},
                              Reply::Event, Failure::Popup};
    Endpoint getSuggestedOpponents{"api/v3/pvp/opponents/suggest", POST, OWN,
                                   {arg("userId"), arg("playingFriends"), arg("limit")}, Reply::Event, Failure::Caller};
    Endpoint getPreviousOpponents{"api/v3/pvp/opponents/previous", POST, OWN,
                                  {arg("userId"), arg("listStart"), arg("listLength")}, Reply::Parsed, Failure::Caller};
    Endpoint getPreviousOpponent{"api/v3/pvp/opponents/previous/pvp", POST, OWN, {arg("userId"), arg("opponentId")},
                                 Reply::Event, Failure::Caller};
    Endpoint getWeeklyResetData{"api/v3/pvp/weeklyreset/get", POST, OWN, {sessionUser()}, Reply::Future,
                                Failure::Result};
    Endpoint collectWeeklyReset{"api/v3/pvp/weeklyreset/collect", POST, OWN, {sessionUser()}, Reply::Future,
                                Failure::Result};

    // Playlists.
    Endpoint getPlaylistInfo{"api/v3/playlist/details", POST, OWN,
                             {arg("userId"), arg("genreId"), {"songsPerPage", Source::Constant, Value(30)},
                              arg("deviceType"), arg("opponentId")},
                             Reply::Event, Failure::Popup};
    Endpoint getNextSongsInfo{
        "api/v3/songs/list", POST, OWN, {arg("userId"), arg("genreId"), arg("page")}, Reply::Event, Failure::Popup};
    Endpoint purchaseGenre{"api/v3/playlist/purchase", POST, CALLERS, {}, Reply::Event, Failure::Caller};
    Endpoint activateGenreBatch{"api/v3/playlist/activation/batch", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint genrePick{
        "api/v3/playlist/pick", POST, OWN, {sessionUser(), arg("genreIds")}, Reply::Event, Failure::Caller};
    // Its path follows the open-graph object directory, then the playlist id.
    Endpoint getPlaylistOpengraph{"playlist/", POST, OWN, {}, Reply::Event, Failure::Popup};
    Endpoint getAdvertisedPlaylists{
        "api/v3/playlist/interstitial", POST, OWN, {arg("userId")}, Reply::Event, Failure::Popup};
    Endpoint getNewPlaylists{
        "api/v3/playlist/interstitial/new", POST, OWN, {arg("userId")}, Reply::Event, Failure::Popup};
    Endpoint updateOneTimeOffer{"api/v3/playlist/interstitial/one-time-offer", POST, OWN,
                                {arg("userId"), arg("offerType")}, Reply::Event, Failure::Logged};
    Endpoint inviteForFreePlaylist{"api/v3/playlist/fbinvite", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint joinRereleasedPlaylistMasteryRace{"api/v3/playlist/mastery/reset", POST, OWN,
                                               {sessionUser(), arg("playlistId")}, Reply::Future, Failure::Result};

    // Shop.
    Endpoint getCashList{CASH_LIST, POST, OWN,
                         {{"deviceType", Source::OffersDeviceType}, arg("currency"), sessionUser()}, Reply::Event,
                         Failure::Popup};
    // Same path as getCashList. The dailySpinId is the one difference, and without a value for it
    // both rows produce the same fields.
    Endpoint getDailyBonusResetInfo{
        CASH_LIST, POST, OWN,
        {{"deviceType", Source::OffersDeviceType}, arg("currency"), sessionUser(), arg("dailySpinId")}, Reply::Event,
        Failure::Popup};
    Endpoint getPowerUpsList{"api/v3/shop/powerups/list", POST, OWN, {sessionUser()}, Reply::Event, Failure::Popup};
    Endpoint purchasePowerUp{"api/v3/shop/powerups/purchase", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    // The token is listed here explicitly, so it is sent even without a userId. call leaves an
    // authToken that is already set alone.
    Endpoint pingPowerupOffer{"api/v3/shop/powerups/offer-ping", POST, OWN, {sessionUser(), sessionToken()},
                              Reply::Trigger, Failure::Result};

    // Songs and music services.
    Endpoint getLikedObjects{"api/v3/songs/likes/is-liking", POST, OWN,
                             {arg("users"), arg("songs"), arg("fbAccessToken")}, Reply::Event, Failure::Caller};
    Endpoint like{"api/v3/songs/likes/like", POST, OWN, {arg("userId"), arg("songs"), arg("fbAccessToken")},
                  Reply::Ignored, Failure::Popup};
    Endpoint unlike{"api/v3/songs/likes/unlike", POST, OWN, {arg("userId"), arg("songs"), arg("fbAccessToken")},
                    Reply::Ignored, Failure::Popup};
    Endpoint processYouTubePermalink{"api/v3/songs/youtube/permalink", POST, OWN, {arg("userId"), arg("songId")},
                                     Reply::Event, Failure::Logged};
    Endpoint getBandsInTownInfo{"api/v3/songs/bandsintown", POST, OWN, {arg("artists")}, Reply::Event, Failure::Logged};
    Endpoint reportSong{"api/v3/songs/report", POST, CALLERS, {}, Reply::Event, Failure::Popup};
    Endpoint getAppleMusicDeveloperToken{"api/v3/songs/appleMusicDevToken", POST, OWN, {sessionUser()},
                                         Reply::Future, Failure::Result};

    // Profiles. The details' data starts as the ProfileId's object form.
    Endpoint getProfileDetails{"api/v3/profile/details", POST, CALLERS, {arg("userId")}, Reply::Event, Failure::Caller};
    Endpoint getProfileDetailsOnlineStatus{"api/v3/profile/online", POST, OWN, {arg("userId"), arg("profileId")},
                                           Reply::Event, Failure::Caller};
    Endpoint getOpponentProfileDetailsList{"api/v3/profile/opponent/details", POST, OWN,
                                           {arg("userId"), arg("profileId")}, Reply::Event, Failure::Caller};
    Endpoint getOpponentPlaylistInfo{"api/v3/profile/playlists", POST, OWN, {arg("userId"), arg("profileId")},
                                     Reply::Event, Failure::Caller};
    Endpoint fetchAdditionalSongDetails{"api/v3/profile/songs/liked", POST, OWN,
                                        {arg("userId"), arg("profileId"), arg("page")}, Reply::Event, Failure::Caller};

    // Analytics.
    Endpoint trackAppOpened{"api/v3/analytics/app/open", POST, OWN,
                            {arg("link"), {"appVersion", Source::Constant, Value(GameConfig::APP_VERSION)},
                             {"sessionId", Source::TrackingSessionId}},
                            Reply::Future, Failure::Result};
    Endpoint logFeaturedPlaylistEvent{
        "api/v3/analytics/featured-playlist", POST, OWN, {arg("ref"), arg("type")}, Reply::Ignored, Failure::Popup};
    // The one row sent with GET.
    Endpoint trackPlaybackSamples{
        "api/v3/analytics/song/playback", GET, OWN, {arg("events")}, Reply::Ignored, Failure::Logged};
    Endpoint incrementCounter{
        "api/v3/analytics/counter/increment", POST, OWN, {arg("counter")}, Reply::Ignored, Failure::Logged};
    Endpoint sendCrashId{"api/v3/analytics/crash", POST, CALLERS, {}, Reply::Ignored, Failure::Logged};
};

// The Reply column is not a switch that routes a call. Future rows must be used with futureCall,
// Trigger rows with triggerCall and Parsed rows with parsedCall, and each method below makes that
// choice itself. eventCall looks at two values only: Reply::Ignored and Failure::Logged.
const Endpoints& endpoints() {
    static const Endpoints table;
    return table;
}

// The signed-in player's id; none while nobody is signed in.
std::optional<std::string> serverCallManagerSessionUserId() {
    std::optional<std::string> id = SessionProxy::instance().getUserId();
    // An empty id counts as signed out. Otherwise a ping would go out for no player, and rows with
    // a session user would send an empty userId.
    if (id && id->empty()) return std::nullopt;
    return id;
}

// Null is the value endpointData leaves out, so an absent text means an absent field and not an
// empty one.
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

// Strips one side only, chosen by leading, and removes every slash there: "//a/b/" gives "a/b/"
// with leading and "//a/b" without. A text made up of slashes becomes empty.
std::string withoutEdgeSlashes(std::string_view text, bool leading) {
    if (leading) {
        while (!text.empty() && text.front() == '/') text.remove_prefix(1);
    } else {
        while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

// The first use of instance() therefore also starts the pinging.
ServerCallManager::ServerCallManager() { startPingTimer(); }

ServerCallManager& ServerCallManager::instance() {
    if (!serverCallManagerCurrent()) serverCallManagerCurrent() = std::make_unique<ServerCallManager>();
    return *serverCallManagerCurrent();
}

// The next instance() makes a new manager with its own timer and ping count.
void ServerCallManager::resetInstance() { serverCallManagerCurrent().reset(); }

std::string ServerCallManager::getUrlForPath(const std::string& path) {
    // Exactly one slash joins the two parts, whatever either side brings: "root//" and "/api/x"
    // give "root/api/x".
    return withoutEdgeSlashes(GameConfig::SERVER_URL(), false) + "/" + withoutEdgeSlashes(path, true);
}

// Makes a success callback that settles the trigger from the reply's content. A reply
// {"error":"Busy"} fails it with "Busy", and {"cash":5} completes it with the whole object.
// Transport failures do not come through here and need a failure callback of their own.
ServerCallManager::Callback ServerCallManager::futureToCallback(const TriggerFuturePtr& trigger) {
    return [trigger](const ServerCallEventPtr& event) {
        if (!trigger) return;
        // A missing event is parsed as empty text, so it takes the same path as an unreadable
        // reply.
        const Either parsed = Json::parse(event ? event->target.data : std::string());
        if (parsed.isLeft() || !parsed.getRight().isSet()) {
            trigger->fail(Value("Couldn't parse JSON data."));
            return;
        }
        const Value& reply = parsed.getRight();
        if (reply.has("error"))
            trigger->fail(reply.get("error"));
        else
            trigger->complete(reply);
    };
}

// The ping.

void ServerCallManager::startPingTimer() {
    // The tick uses this, so the timer must not outlive the manager.
    _pingTimer = Loop::current().setInterval(PING_TIME_INTERVAL, [this] { onPingTick(); });
}

// The ping count is kept, so resumePing continues towards the same limit. A call to any path but
// the ping's also starts the timer again.
void ServerCallManager::pausePing() { _pingTimer.cancel(); }

void ServerCallManager::resumePing() { startPingTimer(); }

void ServerCallManager::onPingTick() {
    // The count rises before the comparison. With a limit of 3, ticks 1 to 3 may ping and tick 4
    // stops the timer. Ticks with nobody signed in count as well.
    if (++_pingCount > PING_MAX_COUNT) {
        _pingTimer.cancel();
        return;
    }
    if (serverCallManagerSessionUserId()) eventCall(endpoints().ping, {}, {});
}

bool ServerCallManager::hasInternetConnection() const {
    auto registry = NativeServiceRegistry::instance();
    // A platform without a registry or without network information counts as connected, so
    // onServerError shows the general error there and not the offline popup.
    const bool connected = !registry || !registry->networkInfo() || registry->networkInfo()->isConnected();
    Logger::info("hasInternetConnection :", connected ? "true" : "false");
    return connected;
}

// The calls.

void ServerCallManager::call(const std::string& path, const std::string& method, Value data, Callback callback,
                             FailureCallback failureCallback) {
    // A path with "http" anywhere in it is taken as a full URL. Any other path gets the server
    // root in front.
    const std::string url = path.find("http") != std::string::npos ? path : getUrlForPath(path);
    if (!data.isObject()) data = Value::object();
    // The token is added only to requests that name a user and carry no token yet. A caller's own
    // authToken is kept.
    if (data.get("userId").isSet() && data.get("authToken").isNull()) {
        if (auto token = SessionController::instance().getServerToken()) data.set("authToken", *token);
    }
    data.set("v", static_cast<std::int64_t>(std::floor(Loop::current().epochMs())));
    data.set("clientVersion", std::string(GameConfig::APP_VERSION));
    // Made once per call and not per attempt. The fields are encoded once below, so a retry sends
    // the same requestId again and the log can be matched to both attempts.
    const std::string requestId = GUID::create();
    data.set("requestId", requestId);
    if (const auto& sessionId = TrackingService::instance().sessionId()) data.set("sessionId", *sessionId);

    HttpRequest request;
    request.url = url;
    request.method = method;
    // Encoding comes last because a field set on data after this line would not be in the request.
    request.fields = VonoJSONRequest::encodeFields(data);
    // An empty failure callback means the error popup. A caller who wants no popup has to pass a
    // callback, even one that does nothing.
    if (!failureCallback) failureCallback = &ServerCallManager::onServerError;
    // The list of calls in flight keeps the new object alive, so the pointer can be dropped here.
    // The path goes in as the caller gave it, because that is the name the tracking log uses.
    ServerCall::create(std::move(request), path, requestId, std::move(callback), std::move(failureCallback))->call();

    // Real activity restarts the ping allowance. If pings did this too, each would reset the count
    // and the limit would not be reached.
    if (path != PING_PATH) {
        _pingCount = 0;
        startPingTimer();
    }
}

// Starts from the caller's data, or an empty object, and writes the row's fields over it in table
// order. A field with a value replaces the same key in data, and a field without one leaves that
// key as it was.
Value ServerCallManager::endpointData(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments) {
    if (!data.isObject()) data = Value::object();
    std::size_t next = 0;
    for (const auto& field : endpoint.fields) {
        Value value;
        switch (field.source) {
            case Source::Argument:
                // In builds without asserts a missing argument becomes a null value, and its field
                // is left out. The position still advances.
                assert(next < arguments.size());
                if (next < arguments.size()) value = arguments[next];
                ++next;
                break;
            case Source::SessionUserId: value = textOrNull(serverCallManagerSessionUserId()); break;
            case Source::SessionToken: value = textOrNull(SessionController::instance().getServerToken()); break;
            case Source::InstallId: value = textOrNull(TrackingService::instance().installId()); break;
            case Source::TrackingSessionId: value = textOrNull(TrackingService::instance().sessionId()); break;
            case Source::OffersDeviceType: value = OffersProxy::getDeviceTypeForOffers(); break;
            case Source::Constant: value = field.constant; break;
        }
        // A missing value is left out, as the form encoding would leave it.
        if (!value.isNull()) data.set(field.name, std::move(value));
    }
    // Catches a method that passes more arguments than its row has arg fields.
    assert(next == arguments.size());
    return data;
}

void ServerCallManager::eventCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                                  Callback callback, FailureCallback failureCallback) {
    // An ignored reply overrides even a callback that was given. The no-op stands in so that the
    // call has something to invoke.
    if (endpoint.reply == Reply::Ignored || !callback) callback = &ServerCallManager::defaultCallback;
    // A Logged row replaces the caller's failure callback, so neither that callback nor a popup
    // runs. Popup and Caller rows behave alike here: the given callback is used, and an empty one
    // becomes the popup in call.
    if (endpoint.failure == Failure::Logged) failureCallback = &ServerCallManager::discardServerError;
    call(std::string(endpoint.path), std::string(endpoint.method), endpointData(endpoint, std::move(data), arguments),
         std::move(callback), std::move(failureCallback));
}

// Same route as eventCall, with the reply parsed before the callback sees it. The failure callback
// still gets the raw event.
void ServerCallManager::parsedCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                                   ValueCallback callback, FailureCallback failureCallback) {
    eventCall(endpoint, std::move(data), arguments, jsonCallback(std::move(callback)), std::move(failureCallback));
}

// The trigger is settled with the event itself and not with parsed data. Since the success
// callback also gets error replies, such a reply completes the trigger; only a transport failure
// fails it.
TriggerFuturePtr ServerCallManager::triggerCall(const ServerEndpoint& endpoint, Value data,
                                                const std::vector<Value>& arguments, Callback callback) {
    auto trigger = std::make_shared<TriggerFuture>();
    call(
        std::string(endpoint.path), std::string(endpoint.method), endpointData(endpoint, std::move(data), arguments),
        [trigger, callback = std::move(callback)](const ServerCallEventPtr& event) {
            // The caller's callback runs before the trigger completes, and so before anything that
            // waits on the trigger.
            if (callback) callback(event);
            trigger->complete(Value(event));
        },
        [trigger](const ServerCallEventPtr& event) { trigger->fail(Value(event)); });
    return trigger;
}

// Sends through QXVonoServerRequest and not through call. The retry of ServerCall, the error popup
// and the restart of the ping do not apply to these requests, and failures reach the caller
// through the future or callbackError.
FuturePtr ServerCallManager::futureCall(const ServerEndpoint& endpoint, Value data, const std::vector<Value>& arguments,
                                        ValueCallback callback, ValueCallback callbackError) {
    FuturePtr request = QXVonoServerRequest::call(std::string(endpoint.path),
                                                  endpointData(endpoint, std::move(data), arguments),
                                                  std::string(endpoint.method));
    if (callback) request->onSuccess(std::move(callback));
    if (callbackError) request->onError(std::move(callbackError));
    return request;
}

// The stock callbacks.

void ServerCallManager::defaultCallback(const ServerCallEventPtr&) {}

// Records the text of the failed reply and shows the player nothing. A missing event is logged as
// empty text.
void ServerCallManager::discardServerError(const ServerCallEventPtr& event) {
    Logger::warn("ServerCallManager.discardServerError", event ? event->target.data : std::string());
}

void ServerCallManager::onServerError(const ServerCallEventPtr& event, const std::string& diagnostic) {
    IGameHost* host = IGameHost::installed();
    // Asks only a manager that already exists, since instance() could create one here and start
    // its ping timer. Without a manager the device counts as connected.
    const bool connected = serverCallManagerCurrent() ? serverCallManagerCurrent()->hasInternetConnection() : true;
    // With no host installed there is nowhere to show a popup, so the failure ends here.
    if (!host) return;
    // Being offline replaces the error popup, so the player sees one popup and not both.
    if (!connected) {
        host->showNoInternetConnectionPopup();
        return;
    }
    // Technical details appear outside production only, and only with a diagnostic. A security
    // error then reads "2048 / url = ..." in place of the translated text.
    const bool showDetails = Vono::environment() != Vono::ENVIRONMENT_PROD && !diagnostic.empty();
    const std::string body = showDetails ? std::to_string(event ? event->errorID : 0) + " / " + diagnostic
                                         : Translations::getText("SERVER_ERROR_POPUP_BODY");
    host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), body, [] {
        // The host is looked up again when this runs, because the one that showed the popup may be
        // gone by then.
        if (IGameHost* h = IGameHost::installed()) h->showMainScreen();
    });
}

// The callback runs for every reply. Empty or unreadable text arrives as a null value, so the
// receiver must be ready for null.
ServerCallManager::Callback ServerCallManager::jsonCallback(ValueCallback callback) {
    return [callback = std::move(callback)](const ServerCallEventPtr& event) {
        Value parsed;
        const std::string text = event ? event->target.data : std::string();
        if (!text.empty()) {
            Either result = Json::parse(text);
            if (result.isRight())
                parsed = result.getRight();
            else
                Logger::deprecatedError("jsonCallback", "Can't decode JSON from: " + text);
        }
        if (callback) callback(parsed);
    };
}

// Account and session.

FuturePtr ServerCallManager::authenticate(Value data, ValueCallback callback, ValueCallback callbackError) {
    // The row has no arg fields, so the argument list stays empty. An entry in it would trip the
    // assert at the end of endpointData. The same holds for the other methods that only pass data
    // on.
    return futureCall(endpoints().authenticate, std::move(data), {}, std::move(callback), std::move(callbackError));
}

FuturePtr ServerCallManager::create(Value data, ValueCallback callback, ValueCallback callbackError) {
    return futureCall(endpoints().create, std::move(data), {}, std::move(callback), std::move(callbackError));
}

FuturePtr ServerCallManager::refreshClient(Value data, ValueCallback callback, ValueCallback callbackError) {
    return futureCall(endpoints().refreshClient, std::move(data), {}, std::move(callback), std::move(callbackError));
}

FuturePtr ServerCallManager::getClientConfig(Value data, ValueCallback callback, ValueCallback callbackError) {
    return futureCall(endpoints().getClientConfig, std::move(data), {}, std::move(callback), std::move(callbackError));
}

// Adds a step after the error popup without replacing it. An empty afterFailure gives an empty
// callback, which call turns into the popup, so the player sees the popup in both cases.
ServerCallManager::FailureCallback ServerCallManager::popupThen(std::function<void(const ServerCallEventPtr&)> afterFailure) {
    if (!afterFailure) return {};
    return [afterFailure = std::move(afterFailure)](const ServerCallEventPtr& event, const std::string& diagnostic) {
        onServerError(event, diagnostic);
        afterFailure(event);
    };
}

void ServerCallManager::sendValidationEmail(Value data, Callback callback,
                                            std::function<void(const ServerCallEventPtr&)> afterFailure) {
    eventCall(endpoints().sendValidationEmail, std::move(data), {}, std::move(callback), popupThen(std::move(afterFailure)));
}

// A given errorCallback replaces the popup, and an empty one brings it back.
void ServerCallManager::deleteAccount(const std::string& userId, Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().deleteAccount, {}, {userId}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::getExperiments(ValueCallback callback, FailureCallback errorCallback) {
    // The installId comes from the row, so there is nothing to pass. A reply that is not JSON
    // reaches callback as null and does not reach errorCallback.
    parsedCall(endpoints().getExperiments, {}, {}, std::move(callback), std::move(errorCallback));
}

// The player.

FuturePtr ServerCallManager::updateUser(Value data) { return futureCall(endpoints().updateUser, std::move(data), {}); }

FuturePtr ServerCallManager::updateUserAskedInfo(Value data) {
    return futureCall(endpoints().updateUserAskedInfo, std::move(data), {});
}

// There is no failure parameter because the row is Logged and eventCall would discard one.
void ServerCallManager::usePowerUp(Value data, Callback callback) {
    eventCall(endpoints().usePowerUp, std::move(data), {}, std::move(callback));
}

void ServerCallManager::getAchievementsProgress(const std::string& userId, Callback callback) {
    eventCall(endpoints().getAchievementsProgress, {}, {userId}, std::move(callback));
}

void ServerCallManager::sendRateFeedback(const std::string& userId, const std::string& feedback, int rate) {
    // The three values follow the row's order: userId, feedback, rate. The reply is ignored, but a
    // transport failure shows the popup.
    eventCall(endpoints().sendRateFeedback, {}, {userId, feedback, rate});
}

TriggerFuturePtr ServerCallManager::setAdvancedSettings(Value data, Callback callback) {
    // The returned trigger also completes for an error reply, so the receiver has to look at the
    // event's text.
    return triggerCall(endpoints().setAdvancedSettings, std::move(data), {}, std::move(callback));
}

// The row says Popup, but that holds only while errorCallback is empty. A given callback takes its
// place, as in the two flag methods below.
void ServerCallManager::getUserFlags(const std::string& userId, Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().getUserFlags, {}, {userId}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::setUserFlags(const std::string& userId, const Value& flags, Callback callback,
                                     FailureCallback errorCallback) {
    eventCall(endpoints().setUserFlags, {}, {userId, flags}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::deleteUserFlags(const std::string& userId, const Value& flags, Callback callback,
                                        FailureCallback errorCallback) {
    eventCall(endpoints().deleteUserFlags, {}, {userId, flags}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::getSaleStatus(const std::string& userId, const std::string& campaignId, Callback callback,
                                      FailureCallback errorCallback) {
    eventCall(endpoints().getSaleStatus, {}, {userId, campaignId}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::fetchBlockedUsers(const std::string& userId, int startIndex, Callback callback,
                                          FailureCallback errorCallback) {
    eventCall(endpoints().fetchBlockedUsers, {}, {userId, startIndex}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::unblockUser(const std::string& userId, const std::string& opponentId, Callback callback,
                                    FailureCallback errorCallback) {
    eventCall(endpoints().unblockUser, {}, {userId, opponentId}, std::move(callback), std::move(errorCallback));
}

// Challenges and opponents.

void ServerCallManager::sendQuizResult(Value data, Callback callback, FailureCallback onFail) {
    // Checked before data is moved into the call. An empty answer list is reported with both
    // player ids and the result is still sent. Data without an answers list is not reported.
    const Value& answers = data.get("answers");
    if (answers.isList() && answers.empty()) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_QUIZ, "Finish Error userId: " + data.get("userId").toText() +
                                                                  " opponentId: " + data.get("opponentId").toText());
    }
    eventCall(endpoints().sendQuizResult, std::move(data), {}, std::move(callback), std::move(onFail));
}

void ServerCallManager::deletePvpStatus(Value data, Callback callback) {
    eventCall(endpoints().deletePvpStatus, std::move(data), {}, std::move(callback));
}

void ServerCallManager::getStats(Value data, Callback callback) {
    eventCall(endpoints().getStats, std::move(data), {}, std::move(callback));
}

void ServerCallManager::nudgeUser(Value data, Callback callback, FailureCallback onErrorCallback) {
    eventCall(endpoints().nudgeUser, std::move(data), {}, std::move(callback), std::move(onErrorCallback));
}

void ServerCallManager::practiceQuizGet(const std::string& genreId, Callback callback, FailureCallback errorCallback) {
    // The row has two fields but takes one argument, since userId comes from the session. With
    // nobody signed in, the request goes out with genreId alone.
    eventCall(endpoints().practiceQuizGet, {}, {genreId}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::practiceQuizFinish(Value data, Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().practiceQuizFinish, std::move(data), {}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::checkEmailExistence(const std::string& email, Callback callback, FailureCallback errorCallback) {
    // Without this an empty callback would become the error popup in call. Here the failure is
    // only logged, unlike checkLoginExistence, which does show the popup.
    if (!errorCallback)
        errorCallback = [](const ServerCallEventPtr& event, const std::string&) { discardServerError(event); };
    eventCall(endpoints().checkEmailExistence, {}, {email}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::checkLoginExistence(const std::string& login, Callback callback) {
    eventCall(endpoints().checkLoginExistence, {}, {login}, std::move(callback));
}

void ServerCallManager::getBestMatchesDetails(const std::string& userId, Callback callback) {
    eventCall(endpoints().getBestMatchesDetails, {}, {userId}, std::move(callback));
}

void ServerCallManager::getOpponentsDetails(const std::string& userId, const Value& opponentIds, Callback callback) {
    eventCall(endpoints().getOpponentsDetails, {}, {userId, opponentIds}, std::move(callback));
}

void ServerCallManager::shuffleBestMatch(const std::string& userId, const std::string& opponentId, Callback callback) {
    eventCall(endpoints().shuffleBestMatch, {}, {userId, opponentId}, std::move(callback));
}

void ServerCallManager::getSuggestedOpponents(const std::string& userId, const Value& playingFriendIds, int limit,
                                              Callback callback, FailureCallback failCallback) {
    // playingFriendIds is sent under the key "playingFriends"; the values are matched by position
    // and not by parameter name.
    eventCall(endpoints().getSuggestedOpponents, {}, {userId, playingFriendIds, limit}, std::move(callback),
              std::move(failCallback));
}

void ServerCallManager::getPreviousOpponents(const std::string& userId, int listStart, int listLength,
                                             ValueCallback callback, FailureCallback errorCallback) {
    // parsedCall gives the callback a value and not an event. Unreadable text arrives as null, and
    // errorCallback hears of transport failures only.
    parsedCall(endpoints().getPreviousOpponents, {}, {userId, listStart, listLength}, std::move(callback),
               std::move(errorCallback));
}

void ServerCallManager::getPreviousOpponent(const std::string& userId, const std::string& opponentId,
                                            Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().getPreviousOpponent, {}, {userId, opponentId}, std::move(callback), std::move(errorCallback));
}

// Takes no arguments because the player comes from the session. With nobody signed in, the row
// adds no userId.
FuturePtr ServerCallManager::getWeeklyResetData() { return futureCall(endpoints().getWeeklyResetData, {}, {}); }

FuturePtr ServerCallManager::collectWeeklyReset() { return futureCall(endpoints().collectWeeklyReset, {}, {}); }

// Playlists.

void ServerCallManager::getPlaylistInfo(const std::string& userId, const std::string& genreId, Callback callback,
                                        const std::optional<std::string>& opponentId,
                                        const std::optional<std::string>& deviceType,
                                        std::function<void(const ServerCallEventPtr&)> afterFailure) {
    // The order is the row's and not the parameter list's: deviceType comes before opponentId. The
    // constant songsPerPage takes no argument. For user "u1" and genre "g7" with neither option,
    // the data is userId "u1", genreId "g7" and songsPerPage 30.
    eventCall(endpoints().getPlaylistInfo, {}, {userId, genreId, textOrNull(deviceType), textOrNull(opponentId)},
              std::move(callback), popupThen(std::move(afterFailure)));
}

void ServerCallManager::getNextSongsInfo(const std::string& userId, const std::string& genreId, int pageNumber,
                                         Callback callback) {
    eventCall(endpoints().getNextSongsInfo, {}, {userId, genreId, pageNumber}, std::move(callback));
}

void ServerCallManager::purchaseGenre(Value data, Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().purchaseGenre, std::move(data), {}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::activateGenreBatch(Value data, Callback callback,
                                           std::function<void(const ServerCallEventPtr&)> afterFailure) {
    // popupThen keeps the error popup and runs afterFailure after it, so the caller can restore
    // its own state.
    eventCall(endpoints().activateGenreBatch, std::move(data), {}, std::move(callback), popupThen(std::move(afterFailure)));
}

void ServerCallManager::genrePick(const Value& genreIds, Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().genrePick, {}, {genreIds}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::getPlaylistOpengraph(const std::string& genreId, Callback callback) {
    const ServerEndpoint& endpoint = endpoints().getPlaylistOpengraph;
    // The address is put together at run time from the directory, the row's path and the genreId,
    // so eventCall, which uses the row's path alone, does not fit. Its replacement of an empty
    // callback is therefore repeated here. With no failure callback, a transport failure shows the
    // popup.
    call(GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + std::string(endpoint.path) + genreId, std::string(endpoint.method),
         endpointData(endpoint, {}, {}), callback ? std::move(callback) : &ServerCallManager::defaultCallback);
}

void ServerCallManager::getAdvertisedPlaylists(const std::string& userId, Callback callback) {
    eventCall(endpoints().getAdvertisedPlaylists, {}, {userId}, std::move(callback));
}

void ServerCallManager::getNewPlaylists(const std::string& userId, Callback callback) {
    eventCall(endpoints().getNewPlaylists, {}, {userId}, std::move(callback));
}

void ServerCallManager::updateOneTimeOffer(const std::string& userId, const std::string& offerType, Callback callback) {
    // A failure here is logged and not shown, because the row is Logged.
    eventCall(endpoints().updateOneTimeOffer, {}, {userId, offerType}, std::move(callback));
}

void ServerCallManager::inviteForFreePlaylist(Value data, Callback callback) {
    eventCall(endpoints().inviteForFreePlaylist, std::move(data), {}, std::move(callback));
}

FuturePtr ServerCallManager::joinRereleasedPlaylistMasteryRace(const std::string& playlistId) {
    // Only the playlist id is an argument; the row supplies the session's userId ahead of it.
    return futureCall(endpoints().joinRereleasedPlaylistMasteryRace, {}, {playlistId});
}

// Shop.

void ServerCallManager::getCashList(const std::string& currency, Callback callback, FailureCallback errorCallback) {
    // currency is the row's second field but its only argument. The device type and the user are
    // filled in from their own sources.
    eventCall(endpoints().getCashList, {}, {currency}, std::move(callback), std::move(errorCallback));
}

void ServerCallManager::getDailyBonusResetInfo(const std::string& currency,
                                               const std::optional<std::string>& reviveProductId, Callback callback) {
    // Without a reviveProductId the null value drops dailySpinId, and the request carries the same
    // fields as getCashList.
    eventCall(endpoints().getDailyBonusResetInfo, {}, {currency, textOrNull(reviveProductId)}, std::move(callback));
}

void ServerCallManager::getPowerUpsList(Callback callback) {
    eventCall(endpoints().getPowerUpsList, {}, {}, std::move(callback));
}

void ServerCallManager::purchasePowerUp(Value data, Callback callback,
                                        std::function<void(const ServerCallEventPtr&)> afterFailure) {
    eventCall(endpoints().purchasePowerUp, std::move(data), {}, std::move(callback), popupThen(std::move(afterFailure)));
}

// Both the user and the token come from the session. The trigger completes with the reply event
// and fails on a transport error, without a popup.
TriggerFuturePtr ServerCallManager::pingPowerupOffer() { return triggerCall(endpoints().pingPowerupOffer, {}, {}); }

// Songs and music services.

void ServerCallManager::getLikedObjects(const Value& users, const Value& objects, const std::string& fbAccessToken,
                                        Callback callback, FailureCallback failCallback) {
    // The objects are sent under the key "songs".
    eventCall(endpoints().getLikedObjects, {}, {users, objects, fbAccessToken}, std::move(callback),
              std::move(failCallback));
}

void ServerCallManager::like(const Value& objects, const std::string& userId, const std::string& fbAccessToken) {
    // The parameters start with objects, but the row starts with userId, so the order changes
    // here. unlike does the same.
    eventCall(endpoints().like, {}, {userId, objects, fbAccessToken});
}

void ServerCallManager::unlike(const Value& objects, const std::string& userId, const std::string& fbAccessToken) {
    eventCall(endpoints().unlike, {}, {userId, objects, fbAccessToken});
}

void ServerCallManager::processYouTubePermalink(const std::string& songId, const std::string& userId,
                                                Callback callback) {
    // The two ids change places between the parameters and the row. Both are texts, so a mix-up
    // would compile and send each under the other's key.
    eventCall(endpoints().processYouTubePermalink, {}, {userId, songId}, std::move(callback));
}

void ServerCallManager::getBandsInTownInfo(const Value& artists, Callback callback) {
    eventCall(endpoints().getBandsInTownInfo, {}, {artists}, std::move(callback));
}

void ServerCallManager::reportSong(Value data, Callback callback) {
    eventCall(endpoints().reportSong, std::move(data), {}, std::move(callback));
}

FuturePtr ServerCallManager::getAppleMusicDeveloperToken() {
    return futureCall(endpoints().getAppleMusicDeveloperToken, {}, {});
}

// Profiles.

void ServerCallManager::getProfileDetails(const std::string& userId, const ProfileId& profileId, Callback callback,
                                          FailureCallback errorCallback) {
    // The data starts as the profile id's object form, and userId is then written over any userId
    // in it.
    eventCall(endpoints().getProfileDetails, profileId.toObject(), {userId}, std::move(callback),
              std::move(errorCallback));
}

void ServerCallManager::getProfileDetailsOnlineStatus(const std::string& userId, const std::string& opponentId,
                                                      Callback callback, FailureCallback callbackError) {
    eventCall(endpoints().getProfileDetailsOnlineStatus, {}, {userId, opponentId}, std::move(callback),
              std::move(callbackError));
}

namespace {

// A transport failure is logged (no popup), then handed to the caller's callback when given.
ServerCallManager::FailureCallback loggedThen(ServerCallManager::FailureCallback given) {
    // The result is not empty even when given is, so call does not put the error popup in its
    // place. With no callback given, the failure is logged and nothing else happens.
    return [given = std::move(given)](const ServerCallEventPtr& event, const std::string& diagnostic) {
        Logger::warn("ServerCallManager.discardServerError", event ? event->target.data : std::string());
        if (given) given(event, diagnostic);
    };
}

}  // namespace

void ServerCallManager::getOpponentProfileDetailsList(const std::string& userId, const std::string& profileId,
                                                      Callback callback, FailureCallback errorCallback) {
    eventCall(endpoints().getOpponentProfileDetailsList, {}, {userId, profileId}, std::move(callback),
              loggedThen(std::move(errorCallback)));
}

void ServerCallManager::getOpponentPlaylistInfo(const std::string& userId, const std::string& opponentId,
                                                Callback callback, FailureCallback errorCallback) {
    // Passed on without loggedThen, so an empty errorCallback leads to the error popup here,
    // unlike in the methods before and after it.
    eventCall(endpoints().getOpponentPlaylistInfo, {}, {userId, opponentId}, std::move(callback),
              std::move(errorCallback));
}

void ServerCallManager::fetchAdditionalSongDetails(const std::string& userId, const std::string& profileId,
                                                   int pagingNumber, Callback callback, FailureCallback errorCallback) {
    // loggedThen keeps a failed page load from raising a popup, even when the caller gives no
    // callback.
    eventCall(endpoints().fetchAdditionalSongDetails, {}, {userId, profileId, pagingNumber}, std::move(callback),
              loggedThen(std::move(errorCallback)));
}

// Analytics.

FuturePtr ServerCallManager::trackAppOpened(const std::string& link) {
    // The link is the only argument. The app version is a constant of the row, and the session id
    // comes from tracking and is left out while there is none.
    return futureCall(endpoints().trackAppOpened, {}, {link});
}

void ServerCallManager::logFeaturedPlaylistEvent(const std::string& ref, const std::string& type) {
    // The reply is ignored, but the row is Popup, so a transport failure is shown to the player.
    // The three analytics methods below only log theirs.
    eventCall(endpoints().logFeaturedPlaylistEvent, {}, {ref, type});
}

void ServerCallManager::trackPlaybackSamples(const Value& samples) {
    // The samples are sent under the key "events".
    eventCall(endpoints().trackPlaybackSamples, {}, {samples});
}

void ServerCallManager::incrementCounter(const std::string& counter) {
    eventCall(endpoints().incrementCounter, {}, {counter});
}

// The params are passed on as they are, with the common fields added by call. A params value that
// is not an object is replaced by an empty one.
void ServerCallManager::sendCrashId(Value params) { eventCall(endpoints().sendCrashId, std::move(params), {}); }

}  // namespace qx
