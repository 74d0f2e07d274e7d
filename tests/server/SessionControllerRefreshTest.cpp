/*
 * Tests when the session controller sends a refresh, and what it takes from the reply. A test sets
 * the fakes and the proxy's timestamps, calls the controller, then either answers the request with
 * respond() or hands data straight to processVonoSdkData() or updatePvps(). Results are read back
 * from the proxy, the caches and a shared log that keeps the recorded calls in order. NOW is
 * 1700000000, so a time written out as text can be checked by hand: 1699999100 is NOW - 900. Tests
 * that loop over cases reuse one fixture, so whatever a case compares must be reset or overwritten
 * inside the loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "server/AccountService.h"
#include "server/ServerError.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "support/FakeHttpTransport.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;
using test::FakeHttpTransport;

// Adds to the shared fixture a reader for the request's `since` field and a challenge that holds a
// refresh back. The tests without that challenge get a request even though no turn is waiting.
class SessionControllerRefreshTest : public test::SessionFixture {
protected:
    // The `since` the last refresh request carried; none for a full one.
    std::optional<std::string> lastSince() { return FakeHttpTransport::field(http.last().request, "since"); }
    // A challenge that is the player's turn, so that a recent refresh is not due.
    void installUserTurnChallenge() {
        session().updatePvps(ME, Value::list({challenge("p-turn", "7", NOW - 5)}));
        // Checks the precondition, since a challenge that did not reach the list could not hold a
        // refresh back. A failed ASSERT in a helper leaves the helper alone; the calling test goes
        // on.
        ASSERT_EQ(listedPvpIds(), std::vector<std::string>{"p-turn"});
    }
};

// --- The refresh on demand

TEST_F(SessionControllerRefreshTest, ARefreshThatIsNotDueCompletesAtOnceAndLeavesOutdatedModeAlone) {
    installUserTurnChallenge();
    // 100 seconds is recent enough to hold the refresh back while it is the player's turn. With
    // the same challenge, 700 seconds is already too old, as the failure test below shows.
    proxy().setLastRefreshTimestamp(NOW - 100);
    FuturePtr refresh = session().getUpdateOfAuthenticatedUser();
    EXPECT_TRUE(refresh->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 0);
    // Outdated mode is left by the reply or failure of a request, so entering it without sending
    // one would leave the proxy stuck there.
    EXPECT_FALSE(proxy().isUsingOutdatedData());
}

// Covers the choice between a difference and a full refresh. The last server time is sent as
// `since` as long as neither the daily nor the weekly time has passed; once one has, or when there
// is no last time, the field is left out and the whole state is asked for.
TEST_F(SessionControllerRefreshTest, ARefreshIsADifferenceFromTheLastServerTimeUntilTheDailyOrWeeklyTimeHasPassed) {
    struct Case {
        const char* name;
        double lastRefresh;
        double dailyBonus;
        double weeklyReset;
        std::optional<std::string> since;
    };
    // A time of 0 means none is known and does not count as passed: the first case has 0 for both
    // and still sends NOW - 900 = 1699999100. One passed time is enough for a full refresh, as NOW
    // - 1 for the daily bonus shows with the weekly time at 0.
    const Case cases[] = {
        {"difference", NOW - 900, 0, 0, "1699999100"},
        {"times ahead", NOW - 900, NOW + 50, NOW + 50, "1699999100"},
        {"daily bonus passed", NOW - 900, NOW - 1, 0, std::nullopt},
        {"weekly reset passed", NOW - 900, 0, NOW - 1, std::nullopt},
        {"no last refresh", 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeRefresh(reply());
        // The times are set after the stored reply and anew for each case, because the answer of
        // the previous round has changed them.
        proxy().setLastRefreshTimestamp(c.lastRefresh);
        proxy().dailyBonusTimestamp = c.dailyBonus;
        weekly.resetTimestamp = c.weeklyReset;
        FuturePtr refresh = session().getUpdateOfAuthenticatedUser();
        ASSERT_FALSE(refresh->isComplete());
        EXPECT_TRUE(proxy().isRefreshInProgress());
        EXPECT_TRUE(proxy().isUsingOutdatedData());
        EXPECT_EQ(lastSince(), c.since);
        // Answering closes the request, so that the next case does not start with a refresh still
        // in progress.
        ASSERT_TRUE(respond("api/v3/me/refresh", reply({{"serverTimestamp", NOW - 900}})));
        EXPECT_TRUE(refresh->isSuccess());
        EXPECT_FALSE(proxy().isRefreshInProgress());
    }
}

// A failed difference must not leave its base behind. The last refresh time goes back to 0, which
// makes the next refresh due at once and full.
TEST_F(SessionControllerRefreshTest, AFailedRefreshEndsOutdatedModeSoTheNextIsFullAndDue) {
    installUserTurnChallenge();
    proxy().setLastRefreshTimestamp(NOW - 700);
    FuturePtr refresh = session().getUpdateOfAuthenticatedUser();
    // NOW - 700 = 1699999300: this first request is still a difference.
    EXPECT_EQ(lastSince(), std::optional<std::string>("1699999300"));
    ASSERT_TRUE(respond("api/v3/me/refresh", Value::object({{"error", "UnknownUser"}})));
    EXPECT_TRUE(refresh->isFailure());
    EXPECT_FALSE(proxy().isUsingOutdatedData());
    EXPECT_FALSE(proxy().isRefreshInProgress());
    EXPECT_EQ(proxy().lastRefreshTimestamp(), 0);
    EXPECT_EQ(popups(), Calls{"errorPopup:AUTHENTICATION_ERROR_POPUP_TITLE/AUTHENTICATION_ERROR_POPUP_BODY"});
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 1);  // not retried

    // The second call comes right after the first, yet it sends a request: with the timestamp at 0
    // there is no recent refresh to wait on and no time to send as `since`.
    session().getUpdateOfAuthenticatedUser();
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 2);
    EXPECT_EQ(lastSince(), std::nullopt);
}

// --- Processing a reply

TEST_F(SessionControllerRefreshTest, AReplyIsProcessedInOrder) {
    // Some numbers come as text, such as the weekly reset and the bonus amount, and have to be
    // accepted in that form too. The keys stand in no special order, as the order of processing is
    // the controller's.
    Value data = reply({{"experiments", Value::object({{"e", 1}})},
                        {"weeklyResetTimestamp", "1700500000"},
                        {"bestMatchesDate", NOW + 60},
                        {"quizToCreate", 3},
                        {"showYoutubeVideo", "song-1"},
                        {"showBonus", "coins"},
                        {"bonusAmount", "50"},
                        {"globalPack", Value::object({{"id", "g"}})},
                        {"dailySpinTimestamp", NOW + 3600},
                        {"lastPurchaseTimestamp", NOW - 3600}});
    quiz.pendingChallenges = 2;
    // The very value passed in is returned, so a caller can go on with it; a refused reply gives
    // null instead.
    EXPECT_TRUE(session().processVonoSdkData(data).sameAs(data));
    // The whole log is compared, so a step added, dropped or moved in the processing fails here.
    // The reply has no powerup pack, and that controller is still told so with null.
    EXPECT_EQ(log, (Calls{"InterstitialController.onVipStatusChange", "ExperimentManager.processFullExperimentsData:{\"e\":1}",
                          "WeeklyTournamentController.setWeeklyScoreResetTimestamp:1700500000",
                          "BestMatchesClockUIManager.initClock:1700000060.0", "QuizController.setRemainingGamesUserCanCreate:3",
                          "GlobalPackController.updatePack:{\"id\":\"g\"}", "PowerupPackController.updatePack:null"}));
    EXPECT_EQ(host.calls, (Calls{"youTubePermalink:song-1", "bonusPopup:coins/50"}));
    // The badge is the number of pending challenges set on the quiz fake above, not something in
    // the reply.
    EXPECT_EQ(fakes.push->badge, 2);
    EXPECT_EQ(fakes.adManager->userInfoCount, 1);
    EXPECT_EQ(proxy().dailyBonusTimestamp, NOW + 3600);
    // The data above sets no server time, so this is the one reply() fills in, NOW - 10. The
    // timestamp follows the server's clock and not the moment of processing.
    EXPECT_EQ(proxy().lastRefreshTimestamp(), NOW - 10);
    EXPECT_EQ(proxy().getUser()->lastPurchaseTimestamp(), NOW - 3600);
}

// Both `user` and `pvp` are required, and they are checked before any part is applied. Otherwise a
// broken reply would leave the state half updated.
TEST_F(SessionControllerRefreshTest, AReplyWithoutUserOrChallengesIsRefusedWholeAndSignsNobodyOut) {
    for (const char* missing : {"user", "pvp"}) {
        SCOPED_TRACE(missing);
        log.clear();
        host.calls.clear();
        clientLogs.entries.clear();
        // The reply is filled with things that would leave a trace: a challenge for the list, a
        // server time for the proxy and a profile for the cache. The checks below look for each of
        // them.
        Value data = reply({{"pvp", Value::list({challenge("p1", "7", NOW - 5)})},
                            {"serverTimestamp", NOW + 1},
                            {"users", Value::list({Value::object({{"userId", "5"}, {"username", "five"}})})}});
        data.remove(missing);
        const std::string message = std::string("data.") + missing + " does not exist";
        EXPECT_TRUE(session().processVonoSdkData(data).isNull());
        ASSERT_EQ(clientLogs.entries.size(), 1u);
        // The error goes to the client log under a fixed number, with the missing key in the
        // message, for example "data.pvp does not exist".
        EXPECT_EQ(clientLogs.entries[0].errorId, 30102);
        EXPECT_EQ(clientLogs.entries[0].message, message);
        EXPECT_TRUE(host.calls.empty()) << "no sign-out, no popup of its own";
        EXPECT_TRUE(listedPvpIds().empty());
        EXPECT_FALSE(ProfileService::instance().getCachedProfile("5")) << "nothing of the reply is taken";
        EXPECT_TRUE(logged("GlobalPackController").empty());
        EXPECT_EQ(proxy().lastRefreshTimestamp(), 0);
    }
}

// A reply that arrives but lacks a required part has to end the fetch as a failure, without the
// update signal, the friends refresh or a logout.
TEST_F(SessionControllerRefreshTest, AFetchedReplyWithoutThePlayerFailsTheFetchAsAnUnreadableOneAndSignsNobodyOut) {
    int updates = 0;
    session().userDataUpdated.add([&] { ++updates; });
    // Marks the own profile as processed already, which keeps the failed fetch from being retried.
    session().processedUserData = true;
    FuturePtr full = session().getFullAuthenticatedUser();
    ASSERT_TRUE(respond("api/v3/me/refresh", Value::object({{"pvp", Value::list()}})));
    ASSERT_TRUE(full->isFailure());
    EXPECT_EQ(ServerError::textOf(full->result()->getLeft()), "") << "no error type of the server's";
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(logged("FacebookUserService").empty());
    EXPECT_TRUE(host.calls.empty()) << "no sign-out";

    // The refresh on demand fails the same way.
    proxy().setLastRefreshTimestamp(0);
    FuturePtr refresh = session().getUpdateOfAuthenticatedUser();
    // Here the player is present and the challenges are missing, the reverse of the reply above.
    ASSERT_TRUE(respond("api/v3/me/refresh", Value::object({{"user", Value::object()}})));
    EXPECT_TRUE(refresh->isFailure());
    EXPECT_FALSE(proxy().isRefreshInProgress());
    EXPECT_TRUE(host.calls.empty()) << "no sign-out";
    EXPECT_TRUE(SessionProxy::instance().getUserId()) << "still signed in";
}

// An absent key and an empty object mean different things: the first keeps the reminders (2 stay
// 2), the second says there are none and clears them (2 become 0).
TEST_F(SessionControllerRefreshTest, PendingRemindersReplaceTheEarlierOnesOnlyWhenTheReplyHasThem) {
    auto reminderCount = [] { return Vono::accountService()->getCachedReminders().size(); };
    const Value two = Value::object({{"a@x.io", Value::object({{"content", "a@x.io"}, {"type", "email"}, {"deadline", 1}})},
                                     {"b@x.io", Value::object({{"content", "b@x.io"}, {"type", "email"}, {"deadline", 2}})}});
    session().processVonoSdkData(reply({{"pendingReminders", two}}));
    EXPECT_EQ(reminderCount(), 2u);
    session().processVonoSdkData(reply());
    EXPECT_EQ(reminderCount(), 2u);
    session().processVonoSdkData(reply({{"pendingReminders", Value::object()}}));
    EXPECT_EQ(reminderCount(), 0u);
}

TEST_F(SessionControllerRefreshTest, ProfilesComeAsAListOrAsAnObjectKeyedById) {
    session().processVonoSdkData(reply({{"users", Value::list({Value::object({{"userId", "5"}, {"username", "five"}})})}}));
    // The entry has no userId of its own, so the id 6 has to come from its key.
    session().processVonoSdkData(reply({{"users", Value::object({{"6", Value::object({{"username", "six"}})}})}}));
    ASSERT_TRUE(ProfileService::instance().getCachedProfile("5"));
    ASSERT_TRUE(ProfileService::instance().getCachedProfile("6"));
    EXPECT_EQ(ProfileService::instance().getCachedProfile("5")->username(), std::optional<std::string>("five"));
    EXPECT_EQ(ProfileService::instance().getCachedProfile("6")->username(), std::optional<std::string>("six"));
}

// --- The challenge list

TEST_F(SessionControllerRefreshTest, AChallengeDeletedHereStaysHiddenForThreeHundredSeconds) {
    struct Case {
        double deletedAgo;
        bool shown;
        bool recordKept;
    };
    // The limit is inclusive: after exactly 300 seconds the challenge is still hidden, after 301
    // it is shown and its record is dropped.
    for (const Case c : {Case{300, false, true}, Case{301, true, false}, Case{10, false, true}}) {
        SCOPED_TRACE(c.deletedAgo);
        // A record is kept under the opponent's id, here 7 for p1. An open challenge has no
        // opponent yet, its bId being empty, so it is found by its own id.
        pvp.deleted = {{"7", NOW - c.deletedAgo}, {"p-open", NOW - c.deletedAgo}};
        Value open = Value::object({{"pvpId", "p-open"}, {"aId", ME}, {"bId", ""}});
        session().updatePvps(ME, Value::list({challenge("p1", "7", NOW - 5), open}));
        EXPECT_EQ(listedPvpIds(), c.shown ? (std::vector<std::string>{"p1", "p-open"}) : std::vector<std::string>{});
        EXPECT_EQ(pvp.deleted.count("7"), c.recordKept ? 1u : 0u);
        EXPECT_EQ(pvp.deleted.count("p-open"), c.recordKept ? 1u : 0u);
    }
}

TEST_F(SessionControllerRefreshTest, TheListIsSortedByThePlayersSettingWithNudgeTimes) {
    chat.nudged = Value::object({{"8", NOW - 1}});
    // A nudge counts as the challenge's time: "nudged" is from NOW - 900 but sorts as NOW - 1,
    // ahead of "recent" at NOW - 200. "mine" stays last in both directions, although NOW - 100
    // would put it second by time alone.
    const Value raw = Value::list({challenge("old", "7", NOW - 500), challenge("nudged", "8", NOW - 900),
                                   challenge("mine", "9", NOW - 100, "completed", ME), challenge("recent", "10", NOW - 200)});
    session().updatePvps(ME, raw);
    EXPECT_EQ(listedPvpIds(), (std::vector<std::string>{"nudged", "recent", "old", "mine"}));
    proxy().getUser()->getLocalSettings().showRecentPvpFirst = false;
    // The same raw list is passed again, so the changed order can come from the setting alone.
    session().updatePvps(ME, raw);
    EXPECT_EQ(listedPvpIds(), (std::vector<std::string>{"old", "recent", "nudged", "mine"}));
}

TEST_F(SessionControllerRefreshTest, MissingOpponentProfilesAreFetched) {
    // Opponent 7 is cached beforehand, which leaves 8 as the one to ask for.
    ProfileService::instance().processProfileData(Value::object({{"userId", "7"}}));
    session().updatePvps(ME, Value::list({challenge("p1", "7", NOW - 5), challenge("p2", "8", NOW - 5)}));
    ASSERT_EQ(requestsTo("api/v3/profile/get"), 1);
    EXPECT_NE(http.last().request.url.find("profile/get"), std::string::npos);
    const std::string body = FakeHttpTransport::field(http.last().request, "userIds").value_or("");
    EXPECT_NE(body.find("8"), std::string::npos);
    EXPECT_EQ(body.find("7"), std::string::npos);
}

TEST_F(SessionControllerRefreshTest, ProfilesAlreadyAskedForAreNotAskedForAgainUntilTheirReply) {
    session().updatePvps(ME, Value::list({challenge("p1", "7", NOW - 5)}));
    ASSERT_EQ(requestsTo("api/v3/profile/get"), 1);
    // The first request has not been answered, so 7 is neither cached nor to be asked for again.
    // The second request carries 8 alone.
    session().updatePvps(ME, Value::list({challenge("p1", "7", NOW - 5), challenge("p2", "8", NOW - 5)}));
    ASSERT_EQ(requestsTo("api/v3/profile/get"), 2);
    const std::string body = FakeHttpTransport::field(http.last().request, "userIds").value_or("");
    EXPECT_NE(body.find("8"), std::string::npos);
    EXPECT_EQ(body.find("7"), std::string::npos) << "7 is still under way";
}

// --- Challenges asked for by a reply

TEST_F(SessionControllerRefreshTest, AChallengeFromADeepLinkStartsOnlyWhenItIsThePlayersTurn) {
    // Builds a status whose state decides the turn: "secondPlayerTurn" lets the challenge start,
    // "init" does not.
    auto status = [](const std::string& pvpId, const std::string& opponent, bool userTurn) {
        auto s = std::make_shared<PvPStatus>();
        s->initWithObject(challenge(pvpId, opponent, NOW - 5, userTurn ? "secondPlayerTurn" : "init", "7"));
        return s;
    };
    // The last entry has the opponent 42x but is stored under xquavixId_42, so the log shows which
    // of the two ids is passed on for playing.
    pvp.statuses = {{"9", status("p9", "9", true)}, {"8", status("p8", "8", false)}, {"xquavixId_42", status("px", "42x", true)}};
    pvp.byFacebookId = {{"fb9", status("p9", "9", true)}};
    struct Case {
        std::optional<std::string> userId;
        std::string opponentId;
        bool onHome;
        std::optional<std::string> played;
        bool taken;
    };
    // A leading quavixId_ is cut off, so quavixId_9 plays 9, and facebookId_fb9 is found through
    // the Facebook ids. In xquavixId_42 the prefix is not at the start, so the id stays whole. The
    // refused cases are a link for another user, one where the player is not on turn, one with no
    // status, and one opened away from the home list.
    const Case cases[] = {
        {ME, "quavixId_9", true, "9", true},
        {std::nullopt, "facebookId_fb9", true, "9", true},
        {ME, "9", true, "9", true},
        {ME, "xquavixId_42", true, "xquavixId_42", true},
        {"77", "quavixId_9", true, std::nullopt, false},
        {ME, "quavixId_8", true, std::nullopt, false},
        {ME, "quavixId_404", true, std::nullopt, false},
        {ME, "quavixId_9", false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponentId + " from " + c.userId.value_or("nobody"));
        log.clear();
        pvp.asked.clear();
        host.onHomeList = c.onHome;
        EXPECT_EQ(session().tryStartingChallengeFromDeepLink(c.userId, c.opponentId), c.taken);
        EXPECT_EQ(log, c.played ? Calls{"QuizController.playChallengeWithUserId:" + *c.played} : Calls{});
    }
    EXPECT_EQ(pvp.asked, std::vector<std::string>{});  // the last case never looked

    // A plain id containing the prefix is looked up whole.
    host.onHomeList = true;
    session().tryStartingChallengeFromDeepLink(std::nullopt, std::string("xquavixId_42"));
    EXPECT_EQ(pvp.asked, std::vector<std::string>{"xquavixId_42"});
}

TEST_F(SessionControllerRefreshTest, AReplyStartsItsChallengeOnce) {
    auto s = std::make_shared<PvPStatus>();
    // Without a state, challenge() gives one that the player can play, so the link in the reply is
    // able to start it.
    s->initWithObject(challenge("p9", "9", NOW - 5));
    pvp.statuses = {{"9", s}};
    session().processVonoSdkData(reply({{"startChallenge", Value::object({{"userId", ME}, {"opponentId", "quavixId_9"}})}}));
    // Only the entries about playing are compared, as the rest of the reply writes to the log as
    // well. A second start would show up as a second entry.
    EXPECT_EQ(logged("QuizController.play"), Calls{"QuizController.playChallengeWithUserId:9"});
}

// --- The follow-up of a session

TEST_F(SessionControllerRefreshTest, ANewTrackingSessionCountsItAndTellsTheExperiments) {
    session().onVonoSessionStarted("s-2");
    session().onVonoSessionStarted("s-3");
    EXPECT_EQ(UserCounterController::instance().getCounterValue("counter_numSessions"), 2);
    // Each session start is passed on once, and nothing else is recorded for it.
    EXPECT_EQ(log, (Calls{"ExperimentManager.onNewSession", "ExperimentManager.onNewSession"}));
}

TEST_F(SessionControllerRefreshTest, TheOwnProfilesVipDataStartsTheVipClock) {
    ProfileService::instance().processProfileData(
        Value::object({{"userId", ME}, {"vip", Value::object({{"isActive", true}, {"endDate", NOW + 99.5},
                                                               {"subscription", Value::object({{"nextBillDate", NOW + 99}, {"state", "active"}})}})}}),
        true);
    // This profile has no dates, yet the clock starts at the same NOW + 99, so the earlier ones
    // are kept. What changes is the state: from active to cancelled turns "renews" into "ends".
    ProfileService::instance().processProfileData(
        Value::object({{"userId", ME}, {"vip", Value::object({{"subscription", Value::object({{"state", "cancelled"}})}})}}), true);
    EXPECT_EQ(logged("VipTimeUIManager"), (Calls{"VipTimeUIManager.initClock:1700000099.0,renews", "VipTimeUIManager.initClock:1700000099.0,ends"}));
}

}  // namespace
}  // namespace qx
