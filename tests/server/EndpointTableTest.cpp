/*
 * Checks the requests that the server call manager's operations send: URL, HTTP method and the
 * exact order of the field names. A fake transport records the traffic, the fixture signs in as
 * player A, and sent() runs one operation and hands back the request it caused. The expected names
 * are an operation's own fields followed by one of two tails, chosen by the way the request is
 * built. The later tests look at values, omitted arguments, the signed-out state and the data
 * object a caller passes in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "server/ProfileId.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "shop/OffersProxy.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using Names = std::vector<std::string>;

// Tracking is configured as well as the session, because the expected requests draw on both: user
// id and token from the sign-in, session id from the tracking setup. The transport is a member, so
// it already exists when the constructor body signs in.
class EndpointTableTest : public test::ServerFixture {
protected:
    EndpointTableTest() {
        // The session belongs to A while most calls that take a user id pass B, which makes it
        // visible whether a field came from the argument or from the session.
        signIn("A", "token-A");
        TrackingService::instance().sdkConfig(vono_sdk, nullptr, Vono::store(), std::string("session-1"));
    }

    // Keeps the order and any repeats, so comparing the result with a list also catches a field
    // that is sent twice or in another place.
    static Names fieldNames(const HttpRequest& request) {
        Names out;
        for (const auto& [k, v] : request.fields) out.push_back(k);
        return out;
    }
    // The marker tells a field that was left out from one sent with an empty value.
    static std::string field(const HttpRequest& request, const std::string& name) {
        return FakeHttpTransport::field(request, name).value_or("<absent>");
    }
    static bool has(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The common fields the registry adds after an operation's own.
    static Names registryTail(const Names& own) {
        Names tail;
        // The token accompanies a user id and is not repeated if the operation lists it itself.
        // Own fields userId, feedback, rate are followed by authToken, v, clientVersion,
        // requestId, sessionId; a lone x gets just the last four; pingPowerupOffer already names
        // authToken, so it gets those four too.
        if (has(own, "userId") && !has(own, "authToken")) tail.push_back("authToken");
        for (const char* f : {"v", "clientVersion", "requestId", "sessionId"}) tail.push_back(f);
        return tail;
    }
    // The common fields of a game-server request after an operation's own.
    static Names requestTail(const Names& own) {
        Names tail;
        // Unlike the registry's tail, this one supplies a user id when the operation has none. A
        // lone x is followed by userId, requestId, authToken, clientVersion, apiVersion,
        // sessionId, installId.
        if (!has(own, "userId")) tail.push_back("userId");
        for (const char* f : {"requestId", "authToken", "clientVersion", "apiVersion"}) tail.push_back(f);
        // trackAppOpened lists sessionId among its own fields, so it stays in that earlier
        // position and is not added again; installId still closes the list.
        if (!has(own, "sessionId")) tail.push_back("sessionId");
        tail.push_back("installId");
        return tail;
    }
    // The request an operation sent.
    const HttpRequest& sent(const std::function<void(ServerCallManager&)>& operation) {
        // The count is taken first so that the check below proves the operation sent exactly one
        // request, neither none nor a second one on the side. It has to be an EXPECT, since a
        // fatal ASSERT cannot be used in a function that returns a value.
        const std::size_t before = http.sent.size();
        operation(ServerCallManager::instance());
        EXPECT_EQ(http.sent.size(), before + 1);
        // The reference points into the transport's record. Read it before the next operation is
        // sent, or copy the request, as the comparison of the reset info with the cash list does.
        return http.last().request;
    }

    FakeHttpTransport http;
};

// A caller-built data object.
Value callers() { return Value::object({{"x", 1}}); }

// Each row is sent in turn and compared in full, so a new operation needs a row with its path, its
// own fields in sending order and the right choice of tail. The name serves only to label a
// failure.
TEST_F(EndpointTableTest, EveryOperationPostsItsOwnFieldsToItsPath) {
    using Op = std::function<void(ServerCallManager&)>;
    struct Row {
        const char* name;
        Op call;
        const char* path;
        // Listed in the order sent, not the order of the parameters. practiceQuizFinish has x
        // before userId because the id follows the caller's data, and getPlaylistInfo sends
        // opponentId after deviceType although its arguments come the other way round.
        Names own;
        bool viaRequest;  // through the game-server request, with its common fields
        // The default lets a row leave the method out; trackPlaybackSamples is the one row that
        // overrides it, with GET.
        const char* method = "POST";
    };
    // Lambdas in the table capture this list by reference, so it is declared before them and must
    // live until the last row has run.
    const Value list = Value::list({"p", "q"});
    // Some rows expect a userId although the call is given none, for example practiceQuizGet and
    // genrePick: the manager adds it to the request itself. Rows that pass callers() show the
    // caller's fields going out under their own names, with x standing for whatever the object
    // holds.
    const Row rows[] = {
        // Account and session.
        {"authenticate", [](auto& m) { m.authenticate(callers()); }, "api/v3/account/start", {"x"}, true},
        {"create", [](auto& m) { m.create(callers()); }, "api/v3/account/create", {"x"}, true},
        {"refreshClient", [](auto& m) { m.refreshClient(callers()); }, "api/v3/me/refresh", {"x"}, true},
        {"getClientConfig", [](auto& m) { m.getClientConfig(callers()); }, "api/v3/me/campaigns", {"x"}, true},
        {"sendValidationEmail", [](auto& m) { m.sendValidationEmail(callers(), {}); }, "api/v3/account/email/verify",
         {"x"}, false},
        {"deleteAccount", [](auto& m) { m.deleteAccount("B", {}, {}); }, "api/v3/account/delete", {"userId"}, false},
        {"getExperiments", [](auto& m) { m.getExperiments({}, {}); }, "api/v3/me/experiment/get", {"installId"}, false},
        // The player.
        {"updateUser", [](auto& m) { m.updateUser(callers()); }, "api/v3/me/update", {"x"}, true},
        {"updateUserAskedInfo", [](auto& m) { m.updateUserAskedInfo(callers()); }, "api/v3/me/asked-info", {"x"}, true},
        {"usePowerUp", [](auto& m) { m.usePowerUp(callers(), {}); }, "api/v3/me/powerup/use", {"x"}, false},
        {"getAchievementsProgress", [](auto& m) { m.getAchievementsProgress("B", {}); },
         "api/v3/me/achievement/progress", {"userId"}, false},
        {"sendRateFeedback", [](auto& m) { m.sendRateFeedback("B", "nice", 5); }, "api/v3/me/rate/feedback",
         {"userId", "feedback", "rate"}, false},
        {"setAdvancedSettings", [](auto& m) { m.setAdvancedSettings(callers()); }, "api/v3/me/settings/update", {"x"},
         false},
        {"getUserFlags", [](auto& m) { m.getUserFlags("B"); }, "api/v3/me/flags/get", {"userId"}, false},
        {"setUserFlags", [&](auto& m) { m.setUserFlags("B", Value::object({{"f", 1}}), {}); }, "api/v3/me/flags/update",
         {"userId", "flags"}, false},
        {"deleteUserFlags", [&](auto& m) { m.deleteUserFlags("B", list, {}); }, "api/v3/me/flags/delete",
         {"userId", "flags"}, false},
        {"getSaleStatus", [](auto& m) { m.getSaleStatus("B", "c1", {}, {}); }, "api/v3/me/sales",
         {"userId", "campaignId"}, false},
        {"fetchBlockedUsers", [](auto& m) { m.fetchBlockedUsers("B", 20, {}, {}); }, "api/v3/me/block/list",
         {"userId", "startIndex"}, false},
        {"unblockUser", [](auto& m) { m.unblockUser("B", "C", {}, {}); }, "api/v3/me/block/unblock",
         {"userId", "opponentId"}, false},
        // Challenges and opponents.
        {"sendQuizResult", [](auto& m) { m.sendQuizResult(callers(), {}, {}); }, "api/v3/pvp/quiz/finish", {"x"}, false},
        {"deletePvpStatus", [](auto& m) { m.deletePvpStatus(callers(), {}); }, "api/v3/pvp/quiz/delete", {"x"}, false},
        {"getStats", [](auto& m) { m.getStats(callers(), {}); }, "api/v3/pvp/quiz/stats", {"x"}, false},
        {"nudgeUser", [](auto& m) { m.nudgeUser(callers(), {}, {}); }, "api/v3/pvp/nudge", {"x"}, false},
        {"practiceQuizGet", [](auto& m) { m.practiceQuizGet("g1", {}, {}); }, "api/v3/pvp/quiz/bots/get",
         {"userId", "genreId"}, false},
        {"practiceQuizFinish", [](auto& m) { m.practiceQuizFinish(callers(), {}, {}); }, "api/v3/pvp/quiz/bots/finish",
         {"x", "userId"}, false},
        {"checkEmailExistence", [](auto& m) { m.checkEmailExistence("a@b.test", {}); }, "api/v3/pvp/match/email/check",
         {"email"}, false},
        {"checkLoginExistence", [](auto& m) { m.checkLoginExistence("bob", {}); }, "api/v3/pvp/match/login/check",
         {"login"}, false},
        {"getBestMatchesDetails", [](auto& m) { m.getBestMatchesDetails("B", {}); },
         "api/v3/pvp/match/best-matches/matches", {"userId"}, false},
        {"getOpponentsDetails", [&](auto& m) { m.getOpponentsDetails("B", list, {}); },
         "api/v3/pvp/match/best-matches/details", {"userId", "opponentIds"}, false},
        {"shuffleBestMatch", [](auto& m) { m.shuffleBestMatch("B", "C", {}); }, "api/v3/pvp/match/best-matches/shuffle",
         {"userId", "opponentId"}, false},
        {"getSuggestedOpponents", [&](auto& m) { m.getSuggestedOpponents("B", list, 3, {}, {}); },
         "api/v3/pvp/opponents/suggest", {"userId", "playingFriends", "limit"}, false},
        {"getPreviousOpponents", [](auto& m) { m.getPreviousOpponents("B", 0, 20, {}, {}); },
         "api/v3/pvp/opponents/previous", {"userId", "listStart", "listLength"}, false},
        {"getPreviousOpponent", [](auto& m) { m.getPreviousOpponent("B", "C", {}, {}); },
         "api/v3/pvp/opponents/previous/pvp", {"userId", "opponentId"}, false},
        {"getWeeklyResetData", [](auto& m) { m.getWeeklyResetData(); }, "api/v3/pvp/weeklyreset/get", {"userId"}, true},
        {"collectWeeklyReset", [](auto& m) { m.collectWeeklyReset(); }, "api/v3/pvp/weeklyreset/collect", {"userId"},
         true},
        // Playlists.
        {"getPlaylistInfo", [](auto& m) { m.getPlaylistInfo("B", "g1", {}, "C", "phone"); }, "api/v3/playlist/details",
         {"userId", "genreId", "songsPerPage", "deviceType", "opponentId"}, false},
        {"getNextSongsInfo", [](auto& m) { m.getNextSongsInfo("B", "g1", 2, {}); }, "api/v3/songs/list",
         {"userId", "genreId", "page"}, false},
        {"purchaseGenre", [](auto& m) { m.purchaseGenre(callers(), {}, {}); }, "api/v3/playlist/purchase", {"x"}, false},
        {"activateGenreBatch", [](auto& m) { m.activateGenreBatch(callers(), {}); }, "api/v3/playlist/activation/batch",
         {"x"}, false},
        {"genrePick", [&](auto& m) { m.genrePick(list, {}, {}); }, "api/v3/playlist/pick", {"userId", "genreIds"}, false},
        {"getAdvertisedPlaylists", [](auto& m) { m.getAdvertisedPlaylists("B", {}); }, "api/v3/playlist/interstitial",
         {"userId"}, false},
        {"getNewPlaylists", [](auto& m) { m.getNewPlaylists("B", {}); }, "api/v3/playlist/interstitial/new", {"userId"},
         false},
        {"updateOneTimeOffer", [](auto& m) { m.updateOneTimeOffer("B", "vip", {}); },
         "api/v3/playlist/interstitial/one-time-offer", {"userId", "offerType"}, false},
        {"inviteForFreePlaylist", [](auto& m) { m.inviteForFreePlaylist(callers(), {}); }, "api/v3/playlist/fbinvite",
         {"x"}, false},
        {"joinRereleasedPlaylistMasteryRace", [](auto& m) { m.joinRereleasedPlaylistMasteryRace("pl1"); },
         "api/v3/playlist/mastery/reset", {"userId", "playlistId"}, true},
        // Shop.
        {"getCashList", [](auto& m) { m.getCashList("coins", {}); }, "api/v3/shop/cash/list",
         {"deviceType", "currency", "userId"}, false},
        {"getDailyBonusResetInfo", [](auto& m) { m.getDailyBonusResetInfo("coins", "revive1", {}); },
         "api/v3/shop/cash/list", {"deviceType", "currency", "userId", "dailySpinId"}, false},
        {"getPowerUpsList", [](auto& m) { m.getPowerUpsList({}); }, "api/v3/shop/powerups/list", {"userId"}, false},
        {"purchasePowerUp", [](auto& m) { m.purchasePowerUp(callers(), {}); }, "api/v3/shop/powerups/purchase", {"x"},
         false},
        {"pingPowerupOffer", [](auto& m) { m.pingPowerupOffer(); }, "api/v3/shop/powerups/offer-ping",
         {"userId", "authToken"}, false},
        // Songs and music services.
        {"getLikedObjects", [&](auto& m) { m.getLikedObjects(list, list, "fb", {}, {}); }, "api/v3/songs/likes/is-liking",
         {"users", "songs", "fbAccessToken"}, false},
        {"like", [&](auto& m) { m.like(list, "B", "fb"); }, "api/v3/songs/likes/like",
         {"userId", "songs", "fbAccessToken"}, false},
        {"unlike", [&](auto& m) { m.unlike(list, "B", "fb"); }, "api/v3/songs/likes/unlike",
         {"userId", "songs", "fbAccessToken"}, false},
        {"processYouTubePermalink", [](auto& m) { m.processYouTubePermalink("s1", "B", {}); },
         "api/v3/songs/youtube/permalink", {"userId", "songId"}, false},
        {"getBandsInTownInfo", [&](auto& m) { m.getBandsInTownInfo(list, {}); }, "api/v3/songs/bandsintown",
         {"artists"}, false},
        {"reportSong", [](auto& m) { m.reportSong(callers(), {}); }, "api/v3/songs/report", {"x"}, false},
        {"getAppleMusicDeveloperToken", [](auto& m) { m.getAppleMusicDeveloperToken(); },
         "api/v3/songs/appleMusicDevToken", {"userId"}, true},
        // Profiles.
        {"getProfileDetails",
         [](auto& m) { m.getProfileDetails("B", ProfileId(Value::object({{"profileId", "C"}, {"profileFbId", "F"}})), {}, {}); },
         "api/v3/profile/details", {"profileId", "profileFbId", "userId"}, false},
        {"getProfileDetailsOnlineStatus", [](auto& m) { m.getProfileDetailsOnlineStatus("B", "C", {}, {}); },
         "api/v3/profile/online", {"userId", "profileId"}, false},
        {"getOpponentProfileDetailsList", [](auto& m) { m.getOpponentProfileDetailsList("B", "C", {}); },
         "api/v3/profile/opponent/details", {"userId", "profileId"}, false},
        {"getOpponentPlaylistInfo", [](auto& m) { m.getOpponentPlaylistInfo("B", "C", {}, {}); },
         "api/v3/profile/playlists", {"userId", "profileId"}, false},
        {"fetchAdditionalSongDetails", [](auto& m) { m.fetchAdditionalSongDetails("B", "C", 2, {}); },
         "api/v3/profile/songs/liked", {"userId", "profileId", "page"}, false},
        // Analytics.
        {"trackAppOpened", [](auto& m) { m.trackAppOpened("quavix://x"); }, "api/v3/analytics/app/open",
         {"link", "appVersion", "sessionId"}, true},
        {"logFeaturedPlaylistEvent", [](auto& m) { m.logFeaturedPlaylistEvent("r", "t"); },
         "api/v3/analytics/featured-playlist", {"ref", "type"}, false},
        {"trackPlaybackSamples", [&](auto& m) { m.trackPlaybackSamples(list); }, "api/v3/analytics/song/playback",
         {"events"}, false, "GET"},
        {"incrementCounter", [](auto& m) { m.incrementCounter("c"); }, "api/v3/analytics/counter/increment",
         {"counter"}, false},
        {"sendCrashId", [](auto& m) { m.sendCrashId(callers()); }, "api/v3/analytics/crash", {"x"}, false},
    };
    // Catches a row lost while editing; the number has to change together with the table.
    EXPECT_EQ(std::size(rows), 67u);

    std::set<std::string> paths;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Binding a reference is enough here, since the next request is not sent until the next
        // pass of the loop.
        const HttpRequest& request = sent(row.call);
        const std::string root = GameConfig::SERVER_URL();
        EXPECT_EQ(request.url, root + row.path);
        EXPECT_EQ(request.url.substr(root.size() - 1, 2), "/a");
        EXPECT_EQ(request.method, row.method);
        Names expected = row.own;
        // The tail is worked out from row.own and not from expected, which grows inside this loop.
        // For getUserFlags the result is userId, authToken, v, clientVersion, requestId,
        // sessionId.
        for (const std::string& f : row.viaRequest ? requestTail(row.own) : registryTail(row.own)) expected.push_back(f);
        EXPECT_EQ(fieldNames(request), expected);
        paths.insert(row.path);
    }
    // Only the daily-bonus reset shares its path, with the cash list.
    EXPECT_EQ(paths.size(), std::size(rows) - 1);

    // The keep-alive ping, sent by the registry itself.
    loop().advance(ServerCallManager::PING_TIME_INTERVAL);
    // No operation is called for this request: moving the loop's clock forward by one interval is
    // enough to make the ping the latest one recorded.
    EXPECT_EQ(http.last().request.url, GameConfig::SERVER_URL() + "api/v3/me/ping");
    // These are the names a registry operation with userId as its only own field would have, so
    // the ping follows the same rule for the token as the rows above.
    EXPECT_EQ(fieldNames(http.last().request), (Names{"userId", "authToken", "v", "clientVersion", "requestId", "sessionId"}));
}

TEST_F(EndpointTableTest, FieldsFromTheSessionAndConstantsHaveTheirValues) {
    const HttpRequest& cash = sent([](auto& m) { m.getCashList("coins", {}); });
    // Compared with the function's result instead of a literal, so the check holds for whatever
    // device type the test runs as.
    EXPECT_EQ(field(cash, "deviceType"), OffersProxy::getDeviceTypeForOffers());
    EXPECT_EQ(field(cash, "userId"), "A");
    EXPECT_EQ(field(sent([](auto& m) { m.getExperiments({}, {}); }), "installId"), "install-1");
    const HttpRequest& opened = sent([](auto& m) { m.trackAppOpened("quavix://x"); });
    // The version is written out in full, so this line has to follow when the client version
    // changes.
    EXPECT_EQ(field(opened, "appVersion"), "2.13.05.705");
    // The value handed to sdkConfig in the fixture's constructor, not something the player's
    // sign-in provides.
    EXPECT_EQ(field(opened, "sessionId"), "session-1");
    EXPECT_EQ(field(sent([](auto& m) { m.pingPowerupOffer(); }), "authToken"), "token-A");
    // The rating is passed as a number and is read back from the request as text.
    EXPECT_EQ(field(sent([](auto& m) { m.sendRateFeedback("B", "nice", 5); }), "rate"), "5");
    // An argument's userId goes as it is; the session's token is still the one sent.
    const HttpRequest& other = sent([](auto& m) { m.getUserFlags("B"); });
    EXPECT_EQ(field(other, "userId"), "B");
    EXPECT_EQ(field(other, "authToken"), "token-A");
    // A caller's userId is replaced by the session's where the row says so.
    const HttpRequest& finish = sent([](auto& m) { m.practiceQuizFinish(Value::object({{"userId", "B"}}), {}, {}); });
    // The caller's object held B. The table can't show this replacement, since it compares names
    // and not values.
    EXPECT_EQ(field(finish, "userId"), "A");
}

TEST_F(EndpointTableTest, OptionalArgumentsAreLeftOut) {
    // Opponent and device type are not passed, and their fields must then be missing altogether,
    // not sent empty.
    const HttpRequest& playlist = sent([](auto& m) { m.getPlaylistInfo("B", "g1", {}); });
    EXPECT_EQ(fieldNames(playlist), (Names{"userId", "genreId", "songsPerPage", "authToken", "v", "clientVersion",
                                           "requestId", "sessionId"}));
    // No number is passed, yet the page size still goes out, with its default of 30.
    EXPECT_EQ(field(playlist, "songsPerPage"), "30");

    // Without a revive product the reset info is the cash list, field for field.
    auto withoutVolatile = [](const HttpRequest& r) {
        // The two skipped fields belong to a single send and would make any two requests differ.
        // Everything else is kept in order with its value, so the comparison below covers values
        // as well as names.
        HttpRequest::Fields out;
        for (const auto& f : r.fields)
            if (f.first != "v" && f.first != "requestId") out.push_back(f);
        return out;
    };
    // Both requests are copied, because the first has to stay readable after the second has been
    // sent.
    const HttpRequest reset = sent([](auto& m) { m.getDailyBonusResetInfo("coins", std::nullopt, {}); });
    const HttpRequest cash = sent([](auto& m) { m.getCashList("coins", {}); });
    // The table's row passes a revive product and gains dailySpinId; with nullopt that field
    // disappears and nothing else may set the two requests apart.
    EXPECT_EQ(reset.url, cash.url);
    EXPECT_EQ(withoutVolatile(reset), withoutVolatile(cash));

    // A profile known by its social id alone.
    const HttpRequest& details = sent([](auto& m) {
        m.getProfileDetails("A", ProfileId(Value::object({{"profileFbId", "fb-9"}})), {}, {});
    });
    EXPECT_EQ(field(details, "profileFbId"), "fb-9");
    EXPECT_EQ(field(details, "profileId"), "<absent>");
    // The id's own fields still come before userId, as in the table's row, even when only one of
    // them is known.
    EXPECT_EQ(fieldNames(details)[0], "profileFbId");
}

TEST_F(EndpointTableTest, SignedOutSessionFieldsAreLeftOutAndNoTokenTravels) {
    // The constructor has already signed in, so both singletons are dropped to return to a
    // signed-out state. This must happen before the first operation of the test.
    ProfileService::resetInstance();
    SessionController::resetInstance();
    const HttpRequest& powerUps = sent([](auto& m) { m.getPowerUpsList({}); });
    // The user id is left out, and with no user id there is no token either. The session id
    // remains because it comes from tracking and does not depend on a player.
    EXPECT_EQ(fieldNames(powerUps), (Names{"v", "clientVersion", "requestId", "sessionId"}));
    const HttpRequest& offer = sent([](auto& m) { m.pingPowerupOffer(); });
    // This operation names the token among its own fields, and even so it is omitted rather than
    // sent empty.
    EXPECT_EQ(field(offer, "authToken"), "<absent>");
    // A userId given by the caller without a session token: none to add.
    const HttpRequest& flags = sent([](auto& m) { m.getUserFlags("B"); });
    EXPECT_EQ(field(flags, "authToken"), "<absent>");
}

TEST_F(EndpointTableTest, AnEmptyAnswerListIsReportedAndSentAllTheSame) {
    // An empty list is the case under test: it is logged as an error but does not hold the request
    // back, which sent() confirms by expecting one new request.
    Value data = Value::object({{"userId", "A"}, {"opponentId", "B"}, {"answers", Value::list()}});
    sent([&](auto& m) { m.sendQuizResult(data, {}, {}); });
    // Fatal on purpose, since the next lines index the first entry and would read past the end of
    // an empty list.
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30201);
    EXPECT_EQ(clientLogs.entries[0].message, "Finish Error userId: A opponentId: B");
    // Sent again with the same data object, it carries a new request id.
    const std::string first = data.get("requestId").text();
    sent([&](auto& m) { m.sendQuizResult(data, {}, {}); });
    // The call writes its request id into the object it was given, which is why the id can be read
    // from data afterwards. The first id was saved as a string beforehand, because the second call
    // overwrites it.
    EXPECT_NE(data.get("requestId").text(), first);
    // The id left in the caller's object must be the one that travelled, so that the two can be
    // matched later.
    EXPECT_EQ(field(http.last().request, "requestId"), data.get("requestId").text());
}

}  // namespace
}  // namespace qx
