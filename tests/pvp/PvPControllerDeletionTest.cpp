/*
 * Checks how deleting a challenge changes the request, the session's list, the map of deleted
 * challenges, saved quiz progress and the cached refresh reply. Most tests install a list, call
 * the controller and read these places over a scripted transport. The last one uses a real HTTP
 * server on the loopback interface and holds back its answer, which separates what happens at once
 * from what waits for the reply. The list must be installed before a deletion, because a challenge
 * missing from it is deleted only along with a block or report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "pvp/PvPControllerFixture.h"
#include "server/CachedServerCallManager.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// Deleting challenges and keeping the cached refresh reply's "pvp" entries in step.
class PvPControllerDeletionTest : public test::PvPControllerFixture {
protected:
    // The cached reply's "pvp" entries as "trackingId" or "trackingId:detail".
    static Strings cachedEntries(const char* detail = nullptr) {
        // Without a cached reply asList() gives null and the result is empty. A requested detail
        // is written as JSON, so a missing member reads "t-p1:null" and a text keeps its quotes,
        // as in t-p1:"p1".
        Strings out;
        const Value& cached = CachedServerCallManager::instance().refreshCache().cacheData();
        if (const Value::List* pvps = cached.get("pvp").asList())
            for (const Value& entry : *pvps) {
                std::string line = entry.get("trackingId").toText();
                if (detail) line += ":" + Json::stringify(entry.get(detail));
                out.push_back(line);
            }
        return out;
    }
    static Value entry(const std::string& trackingId, std::initializer_list<ValueObject::Entry> extra = {}) {
        Value e = Value::object({{"trackingId", trackingId}});
        // Applied after the tracking id, so an extra of the same key would replace it.
        for (const auto& [key, value] : extra) e.set(key, value);
        return e;
    }
    // Loads the stored refresh with those entries into the cache.
    void cacheEntries(std::initializer_list<Value> pvps) {
        storeRefresh(reply({{"pvp", Value::list(pvps)}}));
        // The callback changes nothing; the call is made for its effect of loading the stored
        // reply into the cache.
        CachedServerCallManager::instance().updateClientCache([](Value&) {});
    }
};

// The opponent's id takes precedence, and the challenge id is sent only when there is no opponent.
// A flag that is false is left out of the request and not sent as "false".
TEST_F(PvPControllerDeletionTest, TheRequestNamesTheOpponentElseTheChallengeAndOnlyTheFlagsAsked) {
    struct Case {
        const char* name;
        std::string opponent;
        bool report;
        bool block;
        Strings fields;
    };
    const std::vector<Case> cases = {
        {"an opponent", "7", false, false, {"opponentId=7", "userId=42"}},
        {"a friend who does not play", "", false, false, {"pvpId=p1", "userId=42"}},
        {"reported", "7", true, false, {"opponentId=7", "userId=42", "reportUser=true"}},
        {"blocked", "7", false, true, {"opponentId=7", "userId=42", "blockUser=true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the earlier cases' requests, so lastTo() cannot find one of those.
        http.sent.clear();
        auto game = challengeWith("p1", c.opponent);
        setList({game});
        controller.deletePvpStatus(game, c.report, c.block);
        const HttpRequest* request = lastTo("api/v3/pvp/quiz/delete");
        ASSERT_TRUE(request);
        Strings fields;
        // The expected lists follow the order of these names, not the order of the fields in the
        // request.
        for (const char* name : {"opponentId", "pvpId", "userId", "reportUser", "blockUser"})
            if (auto v = test::FakeHttpTransport::field(*request, name)) fields.push_back(std::string(name) + "=" + *v);
        EXPECT_EQ(fields, c.fields);
    }
}

// A plain deletion looks for the confirmed challenge id, so a newer game with the same opponent
// must survive. Blocking or reporting concerns the opponent and goes through even when p1 is gone.
TEST_F(PvPControllerDeletionTest, ADeleteOfAGameTheListNoLongerHoldsDoesNothing) {
    // The confirmation was opened for game p1 with opponent 7; the list then changed.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> listed;  // challenge id, opponent
        bool report;
        bool block;
        bool deletes;
    };
    const std::vector<Case> cases = {
        {"still listed", {{"p1", "7"}, {"p2", "8"}}, false, false, true},
        {"listed again after a refresh", {{"p1", "7"}}, false, false, true},
        {"ended, a newer game with the opponent", {{"p9", "7"}, {"p2", "8"}}, false, false, false},
        {"gone from the list", {{"p2", "8"}}, false, false, false},
        {"gone, but the opponent is blocked", {{"p9", "7"}}, false, true, true},
        {"gone, but the opponent is reported", {{"p9", "7"}}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        // Deleting cases leave entries in this map, which would upset the emptiness check of a
        // later case.
        controller.deletedPvps().clear();
        auto confirmed = challengeWith("p1", "7");
        std::vector<PvPStatusPtr> listed;
        // The first case lists the very object that was confirmed. The others build new objects,
        // so "listed again after a refresh" shows that p1 is matched by its id and not by pointer.
        for (const auto& [pvpId, opponent] : c.listed)
            listed.push_back(std::string(c.name) == "still listed" && pvpId == "p1" ? confirmed : challengeWith(pvpId, opponent));
        setList(listed);
        const Strings before = listedPvpIds();
        controller.deletePvpStatus(confirmed, c.report, c.block);
        EXPECT_EQ(requestsTo("api/v3/pvp/quiz/delete"), c.deletes ? 1 : 0);
        if (c.deletes) continue;
        EXPECT_EQ(listedPvpIds(), before) << "the newer game stays";
        EXPECT_TRUE(controller.deletedPvps().empty());
    }
}

// With no opponent there is nobody whose saved rounds could be dropped: progress against 7 stays
// although p3 is a game with 7. The deletion map is then keyed by the challenge id, "p1".
TEST_F(PvPControllerDeletionTest, ADeletionWithoutOpponentTakesOnlyThatChallengeAndKeepsTheSavedRounds) {
    auto user = proxy().getUser();
    user->setQuizProgressWith("7", "r1", Value::list({1}));
    auto invited = challengeWith("p1", "");
    auto other = challengeWith("p2", "");
    auto withOpponent = challengeWith("p3", "7");
    setList({invited, other, withOpponent});
    controller.deletePvpStatus(invited);
    EXPECT_EQ(listedPvpIds(), (Strings{"p2", "p3"}));
    EXPECT_TRUE(user->hasStartedQuizProgressWith("7", "r1"));
    EXPECT_EQ(controller.deletedPvps().count("p1"), 1u);
}

// A challenge whose deleterId is the opponent is removed straight away, with no popup and no
// callback. One without it opens the confirmation and stays listed.
TEST_F(PvPControllerDeletionTest, OneTheOpponentEndedGoesWithoutAskingAnyOtherAsksFirst) {
    auto ended = challengeWith("p1", "7", {{"deleterId", "7"}});
    auto standing = challengeWith("p2", "8");
    setList({ended, standing});
    int deletedCallbacks = 0;
    controller.showDeleteConfirmationPopup("7", "", [&] { ++deletedCallbacks; });
    EXPECT_EQ(recordedPopup(), nullptr);
    EXPECT_EQ(listedPvpIds(), (Strings{"p2"}));
    EXPECT_EQ(deletedCallbacks, 0);

    // The challenge can be named by opponent id, the first argument, or by challenge id, the
    // second; here the opponent is left empty.
    controller.showDeleteConfirmationPopup("", "p2", [&] { ++deletedCallbacks; });
    auto popup = recordedPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->className, "DeleteUserConfirmationPopup");
    ASSERT_FALSE(popup->arguments.empty());
    EXPECT_EQ(popup->arguments[0].as<PvPStatus>(), standing);
    EXPECT_EQ(listedPvpIds(), (Strings{"p2"})) << "nothing goes before the player's yes";
    // An id that matches no challenge opens nothing, so the earlier popup is still the current
    // one.
    controller.showDeleteConfirmationPopup("nobody", "", nullptr);
    EXPECT_EQ(recordedPopup(), popup);
}

// The entries are chosen to cover the edge cases: t-p1 appears twice, t-p2 has the player on side
// b, and t-p3 has no sides or scores at all. The steps build on each other, so their order
// matters.
TEST_F(PvPControllerDeletionTest, TheCachedEntriesFollowByTrackingId) {
    cacheEntries({entry("t-p1", {{"aId", ME}, {"bId", "7"}, {"aWeeklyScore", 0}, {"bWeeklyScore", 0}}),
                  entry("t-p2", {{"aId", "7"}, {"bId", ME}}), entry("t-p1", {{"aId", ME}, {"bId", "7"}}),
                  entry("t-p3")});
    auto p1 = challengeWith("p1", "7");
    // The player's own score comes first. The player is on side a, so 4 goes to aWeeklyScore and 2
    // to bWeeklyScore, in both entries with this tracking id.
    p1->updateWeeklyScore(4, 2);
    controller.updatePvpStatusOnDisk(*p1);
    EXPECT_EQ(cachedEntries("aWeeklyScore"), (Strings{"t-p1:4", "t-p2:null", "t-p1:4", "t-p3:null"}));
    EXPECT_EQ(cachedEntries("bWeeklyScore"), (Strings{"t-p1:2", "t-p2:null", "t-p1:2", "t-p3:null"}));
    // challengeWith() puts the player on side a, while the cached t-p2 has the player on side b.
    // The 5 landing in bWeeklyScore shows that the cached entry's own sides decide.
    auto p2 = challengeWith("p2", "7");
    p2->updateWeeklyScore(5, 1);
    controller.updatePvpStatusOnDisk(*p2);
    EXPECT_EQ(cachedEntries("bWeeklyScore")[1], "t-p2:5") << "the player on side b";

    p1->setNotUserTurn();
    controller.updatePvpStatusQuizStateOnDisk(*p1);
    Strings states;
    // Reduces each quiz to whether its JSON mentions "completed"; entries without a quiz read
    // "null" and become "-".
    for (const std::string& quiz : cachedEntries("quiz")) states.push_back(quiz.find("completed") != std::string::npos ? "completed" : "-");
    EXPECT_EQ(states, (Strings{"completed", "-", "completed", "-"}));

    // A create replaces the later entry of its tracking id, or appends; a delete removes it.
    controller.createPvpStatusOnDisk(*p1);
    // Of the two t-p1 entries the one at index 2 now carries a pvpId. The one at index 0 still
    // reads null and so was not touched.
    EXPECT_EQ(cachedEntries("pvpId"), (Strings{"t-p1:null", "t-p2:null", "t-p1:\"p1\"", "t-p3:null"}));
    controller.createPvpStatusOnDisk(*challengeWith("p4", "9"));
    EXPECT_EQ(cachedEntries(), (Strings{"t-p1", "t-p2", "t-p1", "t-p3", "t-p4"}));
    controller.deletePvpStatusOnDisk(*p1);
    // Again the later duplicate goes and the earlier one, with its null pvpId, stays in front.
    EXPECT_EQ(cachedEntries("pvpId"), (Strings{"t-p1:null", "t-p2:null", "t-p3:null", "t-p4:\"p4\""}));
    // Emptied so that the single entry expected below can come only from the failed deletion.
    clientLogs.entries.clear();
    controller.deletePvpStatusOnDisk(*challengeWith("p9", "9"));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, "couldn't find a pvp todelete on disk");
}

// With no reply to edit, creating does not start one. Deleting stays silent too, unlike the case
// of a cached reply that lacks the entry, which is logged.
TEST_F(PvPControllerDeletionTest, WithoutACachedReplyNothingIsEdited) {
    auto p1 = challengeWith("p1", "7");
    controller.createPvpStatusOnDisk(*p1);
    controller.deletePvpStatusOnDisk(*p1);
    EXPECT_FALSE(CachedServerCallManager::instance().refreshCache().cacheData().isObject());
    EXPECT_TRUE(clientLogs.entries.empty());
}

// Over the real transport: everything on the device changes before the server answers, and
// the answer brings a full refresh.
class PvPControllerDeletionLoopbackTest : public PvPControllerDeletionTest {
protected:
    // The server member is already built when this body runs, so its URL is known before a test
    // sends anything.
    PvPControllerDeletionLoopbackTest() { GameConfig::setServerUrl(server.url()); }

    // Declared before the scope that refers to it, and therefore destroyed after that scope has
    // ended.
    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
};

TEST_F(PvPControllerDeletionLoopbackTest, TheListTheCacheAndTheDeletionMapChangeBeforeTheReply) {
    cacheEntries({entry("t-p7"), entry("t-p8")});
    auto p7 = challengeWith("p7", "7");
    setList({p7, challengeWith("p8", "8")});
    auto user = proxy().getUser();
    user->setQuizProgressWith("7", "r1", Value::list({1}));
    // Lowered here so that the true at the end must come from the server's answer.
    controller.setForceLoadPreviousOpponents(false);
    // Held back until release(), which leaves time to inspect the state while the deletion is
    // still unanswered.
    server.respond("api/v3/pvp/quiz/delete", Response::held(R"({"success":true})"));
    server.respond("api/v3/me/refresh", Response::ok(Json::stringify(reply())));

    controller.deletePvpStatus(p7, false, true);
    EXPECT_EQ(listedPvpIds(), (Strings{"p8"}));
    EXPECT_EQ(cachedEntries(), (Strings{"t-p8"}));
    ASSERT_EQ(controller.deletedPvps().count("7"), 1u);
    // With an opponent the map is keyed by the opponent's id, not the challenge's, and stores the
    // moment of deletion in seconds.
    EXPECT_EQ(controller.deletedPvps().at("7"), static_cast<std::int64_t>(NOW));
    // The counterpart of the deletion without opponent: here the saved rounds against 7 are
    // dropped.
    EXPECT_FALSE(user->hasStartedQuizProgressWith("7", "r1"));
    const auto deleted = events("deletePvp");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]["opponentId"].toText(), "7");
    EXPECT_EQ(deleted[0]["pvpTrackingId"].toText(), "t-p7");

    // The request travels over a real socket, so events must be processed until it arrives.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requestsTo("api/v3/pvp/quiz/delete").size() == 1; }));
    // The refresh depends on the answer: it must not be asked for while the deletion is held.
    EXPECT_TRUE(server.requestsTo("api/v3/me/refresh").empty());
    const auto request = server.requestsTo("api/v3/pvp/quiz/delete").front();
    EXPECT_EQ(request.field("opponentId"), "7");
    EXPECT_EQ(request.field("blockUser"), "true");
    EXPECT_FALSE(request.hasField("reportUser"));
    EXPECT_FALSE(request.hasField("pvpId"));

    server.release("api/v3/pvp/quiz/delete");
    // Once the held answer is let go, the refresh follows on its own; the test makes no further
    // controller call.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !server.requestsTo("api/v3/me/refresh").empty(); }));
    EXPECT_FALSE(server.requestsTo("api/v3/me/refresh").front().hasField("since")) << "a full refresh";
    EXPECT_TRUE(controller.forceLoadPreviousOpponents());
}

}  // namespace
}  // namespace qx
