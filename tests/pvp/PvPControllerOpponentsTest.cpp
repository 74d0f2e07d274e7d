/*
 * Checks how the challenge controller keeps previous opponents and best matches. Opponent pages
 * are passed in as parsed JSON and read back from two lists, one of details and one of challenges.
 * Best matches come through a scripted fetch into MatchProxy, where shuffles replace them and the
 * screen reads them. Two members decide whether a fetch sends a request: bestMatchFetched, for a
 * list still current, and lastFetchTime, for the two-minute wait. Tests that need a new fetch
 * reset both, and replies have to be given in the order the code waits for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "pvp/MatchProxy.h"
#include "pvp/PvPControllerFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The previous opponents and the best matches of the challenge controller.
class PvPControllerOpponentsTest : public test::PvPControllerFixture {
protected:
    // Bad JSON is reported with its text and gives a null Value, so the test fails here and can
    // still run on.
    static Value parse(const std::string& json) {
        Either parsed = Json::parse(json);
        EXPECT_TRUE(parsed.isRight()) << json;
        return parsed.isRight() ? parsed.getRight() : Value();
    }
    static Value match(const std::string& id) { return Value::object({{"id", id}, {"name", "n" + id}}); }
    // The ids of a list of OpponentDetails.
    static Strings ids(const Value& list) {
        // Entries that are not OpponentDetails are skipped, so a shorter result than expected can
        // mean a wrong type in the list. Details without an id show as "?".
        Strings out;
        if (const Value::List* items = list.asList())
            for (const Value& item : *items)
                if (auto d = item.as<OpponentDetails>()) out.push_back(d->getOpponentId().value_or("?"));
        return out;
    }
    // Answers the oldest open best-match fetch with those matches.
    bool answerFetch(std::vector<std::string> matchIds, double reset = NOW + 3600) {
        // Matches travel as plain objects, as the server sends them; the controller turns them
        // into OpponentDetails. The default reset lies an hour after NOW, so the list counts as
        // current.
        Value details = Value::list();
        for (const auto& id : matchIds) details.push(match(id));
        return respond("api/v3/pvp/match/best-matches/matches", Value::object({{"details", details}, {"reset", reset}}));
    }
    // Fetches matches m1, m2, m3.
    void haveMatches() {
        controller.fetchAndProcessBestMatchesDetails();
        ASSERT_TRUE(answerFetch({"m1", "m2", "m3"}));
    }
    // Read from the proxy on each call, because a fetch or shuffle may have changed the list. A
    // test that needs a match from before such a change has to keep the pointer.
    Value bestMatches() const { return MatchProxy::instance().getBestMatchesDetails(); }
    OpponentDetailsPtr matchAt(std::size_t i) const { return bestMatches().at(i).as<OpponentDetails>(); }
};

// The three rows go from complete to bare: Ann has every member, Bo has an empty chat and a zero
// lastOnline, and Cy has neither presence nor chat nor scores. All three must still give one
// detail and one challenge at the same index.
TEST_F(PvPControllerOpponentsTest, APageOfPreviousOpponentsGivesTheirDetailsAndChallenges) {
    controller.addPreviousPvps(parse(R"([
        {"pvp":{"opponentName":"Ann","pvpId":"p1","aId":"42","bId":"7","aWeeklyScore":0,"bWeeklyScore":0,
                "lastUpdate":1600000000,"chat":{"chatStatus":{"state":"OK"}}},
         "user":{"userId":"7","pictureUrl":"http://pic/7","lastOnline":1650000000},
         "presence":{"isOnline":true},
         "chat":{"chatStatus":{"state":"OK"}},
         "contact":{"chat":{"nbUnread":3}}},
        {"pvp":{"opponentName":"Bo","pvpId":"p2","aId":"42","bId":"8","aWeeklyScore":2,"bWeeklyScore":0},
         "user":{"userId":"8","lastOnline":0},
         "presence":{"isOnline":false},
         "chat":{},
         "contact":{"chat":{"nbUnread":5}}},
        {"pvp":{"opponentName":"Cy","pvpId":"p3","aId":"42","bId":"9"},"user":{"userId":"9"}}
    ])"));
    const auto& details = controller.previousOpponentDetails();
    const auto& statuses = controller.previousPVPStatuses();
    ASSERT_EQ(details.size(), 3u);
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(details[0]->getName(), "Ann");
    EXPECT_EQ(details[0]->getVonoPictureUrl(), "http://pic/7");
    EXPECT_EQ(details[0]->getLastConnectionTimestamp(), 1650000000);
    EXPECT_TRUE(details[0]->getIsOnline());
    EXPECT_EQ(details[0]->getPreviousOpponentLastUpdate(), 1600000000);
    // Ann's weekly scores are both 0, which reads as reset; Bo's 2 to 0 does not.
    EXPECT_TRUE(details[0]->getIsPreviousOpponentWeeklyScoreReset());
    EXPECT_FALSE(details[1]->getIsPreviousOpponentWeeklyScoreReset());
    // Never seen online (0 or absent): the default moment, in seconds.
    EXPECT_EQ(details[1]->getLastConnectionTimestamp(), PvPController::DEFAULT_LAST_CONNECTION);
    // Pins the default as a number as well, so that changing the constant is noticed. Cy's absent
    // lastOnline is treated like Bo's 0.
    EXPECT_EQ(details[2]->getLastConnectionTimestamp(), 1347048702);

    EXPECT_TRUE(statuses[0]->isPreviousOpponent());
    EXPECT_EQ(statuses[0]->getOpponentId(), "7");
    EXPECT_TRUE(statuses[0]->getIsOpponentOnline());
    EXPECT_EQ(statuses[0]->getChatStatus()->getState(), ChatStatus::OK);
    EXPECT_EQ(statuses[0]->previousOpponentUnreadMessages, 3);
    // An empty chat summary: a default chat status and no unread count.
    ASSERT_TRUE(statuses[1]->getChatStatus());
    EXPECT_EQ(statuses[1]->getChatStatus()->getState(), ChatStatus::SERVICE_UNAVAILABLE);
    // The row says 5 unread, but with an empty chat summary that number is not taken over.
    EXPECT_EQ(statuses[1]->previousOpponentUnreadMessages, 0);
    // None of the rows has a "quiz" member, and reading them must not log anything for that.
    EXPECT_TRUE(clientLogs.entries.empty()) << "a previous opponent may have no round";

    EXPECT_TRUE(controller.isPreviousOpponent("8"));
    EXPECT_EQ(controller.getPreviousPvpStatusByUserId("8"), statuses[1]);
    // Removes the opponent from both lists together, which both go from 3 entries to 2.
    controller.deletePreviousOpponent("8");
    EXPECT_FALSE(controller.isPreviousOpponent("8"));
    EXPECT_EQ(controller.getPreviousPvpStatusByUserId("8"), nullptr);
    EXPECT_EQ(controller.previousPVPStatuses().size(), 2u);
    // A null page adds nothing and leaves the existing entries alone.
    controller.addPreviousPvps(Value());
    EXPECT_EQ(controller.previousOpponentDetails().size(), 2u);
}

// Raising the flag has two effects, emptying the lists and sending the session's paging back to
// the start. Lowering it has neither.
TEST_F(PvPControllerOpponentsTest, ForcingTheLoadEmptiesTheListsAndRestartsThePaging) {
    controller.addPreviousPvps(parse(R"([{"pvp":{"aId":"42","bId":"7"},"user":{"userId":"7"}}])"));
    controller.setForceLoadPreviousOpponents(false);
    EXPECT_EQ(controller.previousPVPStatuses().size(), 1u) << "false changes only the flag";
    // Two pages of 20: the second load starts at 20, then a forced load starts at 0 again.
    proxy().getUser();
    // A page of 20 rows with empty members: its contents do not matter, only that its length moves
    // the next start from 0 to 20.
    const auto page = [] {
        Value items = Value::list();
        for (int i = 0; i < 20; ++i) items.push(Value::object({{"pvp", Value::object()}, {"user", Value::object()}}));
        return items;
    };
    controller.setForceLoadPreviousOpponents(true);
    EXPECT_TRUE(controller.previousPVPStatuses().empty());
    ASSERT_TRUE(session().loadPreviousOpponents());
    ASSERT_TRUE(respond("api/v3/pvp/opponents/previous", page()));
    ASSERT_TRUE(session().loadPreviousOpponents());
    EXPECT_EQ(fieldOf("api/v3/pvp/opponents/previous", "listStart"), std::optional<std::string>("20"));
    // The second page is still unanswered at this point. Forcing must allow a new load all the
    // same, and that load starts at 0 and not at 20 or 40.
    controller.setForceLoadPreviousOpponents(true);
    ASSERT_TRUE(session().loadPreviousOpponents());
    EXPECT_EQ(fieldOf("api/v3/pvp/opponents/previous", "listStart"), std::optional<std::string>("0"));

    controller.addPreviousPvps(parse(R"([{"pvp":{"aId":"42","bId":"7"},"user":{"userId":"7"}}])"));
    // The map holds opponent ids here. Since 7 is a previous opponent, its entry is taken out
    // again.
    controller.deletedPvps()["7"] = 1;
    controller.removePreviousFromDeleted("7");
    EXPECT_TRUE(controller.deletedPvps().empty());
    // Lowered first, so that the true below is the work of resetPreviousOpponents().
    controller.setForceLoadPreviousOpponents(false);
    controller.resetPreviousOpponents();
    EXPECT_TRUE(controller.forceLoadPreviousOpponents());
    EXPECT_TRUE(controller.previousOpponentDetails().empty());
}

// Tests both sides of the limit: at 119 seconds the second call sends nothing, at exactly 120 it
// sends a new request. A failed answer starts the wait just as a successful one does.
TEST_F(PvPControllerOpponentsTest, AFailedFetchCountsForTheTwoMinuteRule) {
    struct Case {
        const char* name;
        double apart;
        int requests;
    };
    const std::vector<Case> cases = {{"119 s apart", 119, 1}, {"120 s apart", 120, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        // Clears the time left by the previous case, which would otherwise hold back the first
        // fetch of this one.
        controller.lastFetchTime = -1;
        loop().setEpochMs(NOW * 1000);
        FuturePtr first = controller.fetchAndProcessBestMatchesDetails();
        ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/matches", Value::object({{"error", "BUSY"}})));
        ASSERT_TRUE(first->isFailure());
        EXPECT_EQ(first->result()->getLeft(), Value("BUSY"));
        loop().setEpochMs((NOW + c.apart) * 1000);
        FuturePtr second = controller.fetchAndProcessBestMatchesDetails();
        EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/matches"), c.requests);
        // Held back by the wait, the second future is complete at once. With a request under way
        // it stays open, as nothing answers it here.
        EXPECT_EQ(second->isComplete(), c.requests == 1);
        // A failure does not mark the list as fetched, so the elapsed time alone decides about the
        // next request.
        EXPECT_FALSE(controller.bestMatchFetched);
    }
}

// Distinguishes a request that failed on the device from one the server refused: only the latter
// should make the player wait two minutes.
TEST_F(PvPControllerOpponentsTest, AFetchMadeWithoutANetworkDoesNotCountForTheTwoMinuteRule) {
    loop().setEpochMs(NOW * 1000);
    fakes.networkInfo->connected = false;
    controller.fetchAndProcessBestMatchesDetails();
    // Fails what is still open, as a lost connection would.
    for (auto& connection : http.sent)
        if (connection->isOpen()) connection->ioError();
    fakes.networkInfo->connected = true;
    loop().setEpochMs((NOW + 10) * 1000);
    FuturePtr again = controller.fetchAndProcessBestMatchesDetails();
    // The count of 2 includes the failed attempt. The second request is sent 10 seconds after it,
    // well within the two minutes.
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/matches"), 2) << "asked again at once";
    ASSERT_TRUE(answerFetch({"m1"}));
    EXPECT_TRUE(again->isSuccess());
    EXPECT_EQ(ids(bestMatches()), (Strings{"m1"}));
    // A request that reached the server counts again.
    controller.bestMatchFetched = false;
    // Ten seconds after the request that was answered. With bestMatchFetched lowered, only the
    // two-minute rule can hold this fetch back, and the count stays at 2.
    loop().setEpochMs((NOW + 20) * 1000);
    controller.fetchAndProcessBestMatchesDetails();
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/matches"), 2);
}

TEST_F(PvPControllerOpponentsTest, AFetchedListIsKeptUntilTheClockRunsOut) {
    // The screen has to be current before the answer arrives, since the list update checked below
    // is called on it.
    manager->showBestMatchesScreen(Value::list(), 0);
    auto screen = recordedScreen();
    ASSERT_TRUE(screen);
    FuturePtr fetched = controller.fetchAndProcessBestMatchesDetails();
    EXPECT_EQ(fieldOf("api/v3/pvp/match/best-matches/matches", "userId"), std::optional<std::string>(ME));
    ASSERT_TRUE(answerFetch({"m1", "m2"}, NOW + 3600));
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_TRUE(fetched->result()->getRight().has("details"));
    EXPECT_TRUE(controller.bestMatchFetched);
    EXPECT_EQ(ids(bestMatches()), (Strings{"m1", "m2"}));
    EXPECT_EQ(controller.opponentsDetailsCache.size(), 2u);
    // The clock is started with the reset time of the reply: NOW + 3600 is logged as 1700003600.0.
    EXPECT_EQ(logged("BestMatchesClockUIManager.initClock"), (Strings{"BestMatchesClockUIManager.initClock:1700003600.0"}));
    ASSERT_FALSE(screen->calls.empty());
    // rfind with position 0 tests for a prefix, so the arguments after the bracket are left open.
    EXPECT_EQ(screen->calls.back().rfind("updateBestMatchesList(", 0), 0u);

    // Current: no request however long ago; once expired, a new one.
    loop().setEpochMs((NOW + 600) * 1000);
    // 600 seconds is past the two-minute rule, so it is the list being current that saves the
    // request.
    EXPECT_TRUE(controller.fetchAndProcessBestMatchesDetails()->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/matches"), 1);
    controller.bestMatchExpired();
    // Expiry asks for a new list by itself; the test makes no fetch call here.
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/matches"), 2);
    // A reply without both members changes nothing.
    ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/matches", Value::object({{"details", Value::list()}})));
    EXPECT_FALSE(controller.bestMatchFetched);
    EXPECT_EQ(ids(bestMatches()), (Strings{"m1", "m2"}));
}

// The power-up is taken locally at once, from 5 to 4, and the reply then corrects it. With a new
// match the smaller number wins: 9 leaves 4, while 1 lowers it to 1. Without a new match the
// server's 9 is taken as it stands.
TEST_F(PvPControllerOpponentsTest, AShuffleLowersThePowerUpsOnlyToASmallerServerCount) {
    haveMatches();
    auto user = proxy().getUser();
    struct Case {
        const char* name;
        int local;
        Value reply;
        int after;
        Strings matches;
    };
    const std::vector<Case> cases = {
        {"more on the server", 5, parse(R"({"newbestmatch":{"id":"n1"},"powerups":9})"), 4, {"n1", "m2", "m3"}},
        {"fewer on the server", 5, parse(R"({"newbestmatch":{"id":"n2"},"powerups":1})"), 1, {"n2", "m2", "m3"}},
        {"no new match", 5, parse(R"({"newbestmatch":null,"powerups":9})"), 9, {"n2", "m2", "m3"}},
    };
    // The cases share one list and build on each other: "n2" in the last case is what the second
    // one put there, because a null match replaces nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->setPowerups(c.local);
        FuturePtr shuffle = controller.shuffleBestMatch(matchAt(0));
        EXPECT_TRUE(shuffle->isSuccess()) << "complete while the reply is awaited";
        EXPECT_EQ(user->powerups(), c.local - 1);
        EXPECT_EQ(fieldOf("api/v3/pvp/match/best-matches/shuffle", "opponentId"), matchAt(0)->getOpponentId());
        ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/shuffle", c.reply));
        EXPECT_EQ(user->powerups(), c.after);
        EXPECT_EQ(ids(bestMatches()), c.matches);
    }
    // Three shuffles leave two records, which fits the two that brought a new match.
    EXPECT_EQ(events("economicTransaction").size(), 2u);
    // The three fetched matches plus n1 and n2; replaced matches stay in the cache.
    EXPECT_EQ(controller.opponentsDetailsCache.size(), 5u);
}

// Each reply must go to the match its own request was made for. The first answer lands at index 0
// and the second at index 2, leaving m2 untouched between them.
TEST_F(PvPControllerOpponentsTest, TwoShufflesInFlightEachReplaceTheirOwnMatch) {
    haveMatches();
    proxy().getUser()->setPowerups(5);
    // Both matches are taken from the list before the first shuffle, so that neither depends on
    // what a reply changes.
    const auto first = matchAt(0);
    const auto third = matchAt(2);
    controller.shuffleBestMatch(first);
    controller.shuffleBestMatch(third);
    ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/shuffle", parse(R"({"newbestmatch":{"id":"a"},"powerups":5})")));
    ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/shuffle", parse(R"({"newbestmatch":{"id":"b"},"powerups":5})")));
    EXPECT_EQ(ids(bestMatches()), (Strings{"a", "m2", "b"}));

    // A match no longer in the list (a fetch replaced it meanwhile): the new one is appended.
    const auto gone = matchAt(1);
    controller.shuffleBestMatch(gone);
    // Resetting both members forces a fetch while the shuffle of m2 is still open. Its answer
    // leaves f1 alone in the list, so the shuffled match has no place to take.
    controller.bestMatchFetched = false;
    controller.lastFetchTime = -1;
    controller.fetchAndProcessBestMatchesDetails();
    ASSERT_TRUE(answerFetch({"f1"}));
    ASSERT_TRUE(respond("api/v3/pvp/match/best-matches/shuffle", parse(R"({"newbestmatch":{"id":"c"},"powerups":5})")));
    EXPECT_EQ(ids(bestMatches()), (Strings{"f1", "c"}));
}

// Covers who pays and what a failed shuffle costs: a VIP pays nothing, a player with no power-ups
// is sent to the shop, and a refused shuffle is not refunded.
TEST_F(PvPControllerOpponentsTest, AShuffleWithoutPowerUpsOrRefusedCostsAsTheRulesSay) {
    haveMatches();
    auto user = proxy().getUser();
    // A VIP pays nothing.
    host.currentUserVip = true;
    // Zero power-ups would stop another player here. The VIP's shuffle is sent and the count stays
    // at 0 rather than going below it.
    user->setPowerups(0);
    EXPECT_TRUE(controller.shuffleBestMatch(matchAt(0))->isSuccess());
    EXPECT_EQ(user->powerups(), 0);
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/shuffle"), 1);
    // None left: the power-up shop's future, and no request.
    host.currentUserVip = false;
    FuturePtr shop = controller.shuffleBestMatch(matchAt(0));
    ASSERT_TRUE(test::RecordingShopPopupController::last);
    // The very same future is handed on, so the caller waits for the shop and not for a shuffle.
    EXPECT_EQ(shop, test::RecordingShopPopupController::last->powerupFuture);
    EXPECT_EQ(requestsTo("api/v3/pvp/match/best-matches/shuffle"), 1);

    // A refusal: the error popup, and the local power-up stays spent.
    for (const std::string reply : {R"({"error":"NO"})", R"({"powerups":3})"}) {
        SCOPED_TRACE(reply);
        // The count goes from 2 to 1 and stays there. The second reply has no "newbestmatch"
        // member at all and is treated as a refusal, unlike the null member in the earlier test,
        // which is accepted.
        user->setPowerups(2);
        host.calls.clear();
        controller.shuffleBestMatch(matchAt(0));
        // Answers the latest request directly, because the VIP's shuffle above is still open and
        // older.
        http.sent.back()->respond(reply);
        EXPECT_EQ(host.calls, (Strings{"errorPopup:BEST_MATCH_ERROR_POPUP_TITLE/AUTHENTICATION_ERROR_POPUP_BODY"}));
        EXPECT_EQ(user->powerups(), 1);
    }
    host.calls.clear();
    controller.shuffleBestMatch(matchAt(0));
    // Text that cannot be parsed opens no error popup, in contrast to a well-formed refusal.
    http.sent.back()->respond("not json");
    EXPECT_TRUE(host.calls.empty());
}

// The screen's second argument is the page to open on. A given match decides it by its place in
// the list, or 0 if it is not there. With none given, the first match without a challenge decides,
// and 0 is used again when all are challenged.
TEST_F(PvPControllerOpponentsTest, TheBestMatchesScreenOpensOnTheMatchAskedElseTheFirstNotChallenged) {
    haveMatches();
    struct Case {
        const char* name;
        Strings challenged;
        int given;  // -1: none, 9: one not in the list
        int page;
    };
    const std::vector<Case> cases = {
        {"the match given", {}, 2, 2},
        {"a match not in the list", {}, 9, 0},
        {"the first not challenged", {"m1"}, -1, 1},
        {"all challenged", {"m1", "m2", "m3"}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh details, so that no earlier lookup is remembered.
        controller.bestMatchFetched = false;
        controller.lastFetchTime = -1;
        controller.fetchAndProcessBestMatchesDetails();
        ASSERT_TRUE(answerFetch({"m1", "m2", "m3"}));
        std::vector<PvPStatusPtr> list;
        // A match counts as challenged when the session's list holds a challenge against its id.
        for (const auto& id : c.challenged) list.push_back(challengeWith("p-" + id, id));
        setList(list);
        // For 9 a new match "zz" is made that the fetched list does not hold; other numbers are
        // indexes into the list.
        const OpponentDetailsPtr given =
            c.given < 0 ? nullptr : c.given == 9 ? std::make_shared<OpponentDetails>(match("zz")) : matchAt(static_cast<std::size_t>(c.given));
        // The manager keeps a screen of the class already current: another one first.
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        controller.showBestMatchesScreen(given);
        auto screen = recordedScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className, "BestMatchesScreen");
        ASSERT_EQ(screen->arguments.size(), 2u);
        EXPECT_EQ(ids(screen->arguments[0]), (Strings{"m1", "m2", "m3"}));
        EXPECT_EQ(screen->arguments[1].toInt(), c.page);
        // Challenged matches are left out here, although the screen was given the full list: 3, 3,
        // 2 and 0 remain in the four cases.
        EXPECT_EQ(ids(controller.getAvailableBestMatches()).size(), 3 - c.challenged.size());
    }
}

// The two lists differ in when they announce. Setting the same best matches again stays silent,
// while new challenges are announced each time, even for the list already held.
TEST_F(PvPControllerOpponentsTest, TheMatchProxyAnnouncesNewListsAndItsPurge) {
    MatchProxy& proxy = MatchProxy::instance();
    Strings heard;
    // The proxy is a shared instance and the listeners refer to the local `heard`; the purge below
    // removes them before it goes out of scope.
    proxy.listen(MatchProxy::onUpdateBestMatchesDetails, [&](const Value& v) { heard.push_back("best:" + std::to_string(v.size())); });
    proxy.listen(MatchProxy::onUpdateNewChallengesDetails, [&](const Value& v) { heard.push_back("new:" + std::to_string(v.size())); });
    EXPECT_TRUE(proxy.getBestMatchesDetails().isList());
    const Value list = Value::list({Value(std::make_shared<OpponentDetails>(match("m1")))});
    proxy.setBestMatchesDetails(list);
    proxy.setBestMatchesDetails(list);
    proxy.setNewChallengesDetails(Value::list({1, 2}));
    proxy.setNewChallengesDetails(proxy.getNewChallengesDetails());
    EXPECT_EQ(heard, (Strings{"best:1", "new:2", "new:2"}));
    proxy.purge();
    // Emptying the lists after dropping the listeners adds no "best:0" or "new:0", so the count
    // stays at 3.
    EXPECT_EQ(heard.size(), 3u) << "the listeners go first";
    EXPECT_TRUE(proxy.getNewChallengesDetails().empty());
    EXPECT_TRUE(proxy.getBestMatchesDetails().empty());

    controller.opponentsDetailsCache.push_back(std::make_shared<OpponentDetails>(match("x")));
    controller.bestMatchFetched = true;
    controller.lastFetchTime = 5;
    controller.purgeBestMatchesAndOpponentDetails();
    EXPECT_FALSE(controller.bestMatchFetched);
    EXPECT_TRUE(controller.opponentsDetailsCache.empty());
    // The purge leaves the time of the last fetch alone, so the two-minute rule still holds after
    // it.
    EXPECT_EQ(controller.lastFetchTime, 5);
}

}  // namespace
}  // namespace qx
