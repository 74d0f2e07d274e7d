/*
 * Drives the recommender against a scripted loopback HTTP server and checks which getNext calls
 * send a request, which fields go out and what is remembered afterwards. A test sets the reply,
 * calls getNext, runs the event loop and then reads the future and the requests from sent(). The
 * fixture constructor supplies the state behind the decisions: the server clock, the player's
 * records and the catalogue. A reply has to be set before the request that should receive it, and
 * requests pile up over a test, so later counts build on earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "playlists/FourthSlotRecoController.h"
#include "pvp/QuizController.h"
#include "shop/Playlist.h"
#include "shop/ShopFixture.h"
#include "shop/UserPlaylistInfo.h"
#include "support/FakeMusicShopController.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;
using Reco = FourthSlotRecoController;

constexpr const char* PATH = "api/v3/playlist/recommendation/update";
constexpr double NOW = 1700000000;

// The cast to an integer makes the time print as 1700000000; std::to_string on the double would
// write 1700000000.000000.
std::string recommending(const std::string& id, double generated = NOW) {
    return R"({"playlistId":")" + id + R"(","slotType":"freeTrial","shopCollectionsLastGenerated":)" +
           std::to_string(static_cast<long long>(generated)) + "}";
}

// The recommender against the loopback server: player "42" owns "own" and has mastered
// "master"; the catalogue holds "p1", "p2", "own", "master" and the hidden "hid".
class FourthSlotRecoControllerTest : public ShopFixture {
protected:
    FourthSlotRecoControllerTest() {
        TimeUtil::setServerTime(NOW);
        startSession();
        // Level 0 with activated true makes "own" owned but without XP, so it stands for ownership
        // alone.
        session->currentUser()->updateWithObject(
            Value::object({{"genres", Value::object({{"own", Value::object({{"level", 0}, {"activated", true}})}})}}),
            false);
        // "master" has no record yet, so the true argument has one made; 2500 XP lies above the
        // mastery mark of 2000.
        session->currentUser()->getUserPlaylistInfo("master", true)->updateXp(2500);
        for (const char* id : {"p1", "p2", "own", "master"})
            catalogue.storePlaylistData(Value::object({{"genreId", id}, {"genreName", id}}));
        catalogue.storePlaylistData(Value::object({{"genreId", "hid"}, {"genreName", "hid"}}))
            ->changeProperty("_hidden", Value(true));
    }
    // Runs until the future ends and the replies in flight were read.
    bool untilDone(const FuturePtr& future) {
        const bool done = LoopbackHttpServer::processEventsUntil([&] { return future->isComplete(); });
        // Without this a surplus request sent at the end could arrive after a test has counted
        // sent() and go unnoticed.
        settle();
        return done;
    }
    std::vector<LoopbackHttpServer::Request> sent() const { return server.requestsTo(PATH); }
    static std::string errorOf(const FuturePtr& future) {
        return future->isFailure() ? future->result()->getLeft().toText() : std::string("not failed");
    }

    FakeMusicShopController catalogue;
    QuizController quiz;
    // Declared last, so it is built after the catalogue and the quiz controller and destroyed
    // before them.
    std::unique_ptr<Reco> reco = std::make_unique<Reco>();
};

TEST_F(FourthSlotRecoControllerTest, ARecommendationIsReusedUntilAWeekAfterItsGeneration) {
    server.respond(PATH, Response::ok(recommending("p1")));
    FuturePtr first = reco->getNext();
    ASSERT_TRUE(untilDone(first));
    ASSERT_TRUE(first->isSuccess());
    EXPECT_EQ(sent().at(0).field("action"), "none");
    EXPECT_FALSE(sent().at(0).hasField("playlistId"));
    EXPECT_EQ(reco->fetchFourthSlotFuture(), nullptr);

    struct Case {
        const char* action;
        const char* playlistId;
        bool reused;
    };
    // The recommendation held is "p1". Saving a playlist that is owned or mastered leaves it in
    // use, while a purchase, a mastery or the save of an unowned playlist goes to the server.
    const Case cases[] = {
        {"none", "", true},          {"save", "own", true},     {"save", "master", true},
        {"buy", "own", false},       {"master", "master", false}, {"save", "p2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.playlistId);
        TimeUtil::setServerTime(NOW + Reco::REUSE_PERIOD_SECONDS - 10);
        const std::size_t before = sent().size();
        FuturePtr next = reco->getNext(c.action, c.playlistId);
        if (c.reused) {
            // A reused answer is complete on return, so success is asserted without running the
            // loop.
            ASSERT_TRUE(next->isSuccess());
            EXPECT_TRUE(next->result()->getRight().sameAs(reco->lastReturnedData()));
            settle();
            EXPECT_EQ(sent().size(), before);
        } else {
            ASSERT_TRUE(untilDone(next));
            EXPECT_EQ(sent().size(), before + 1);
        }
    }
    // After the week, "none" asks again.
    TimeUtil::setServerTime(NOW + Reco::REUSE_PERIOD_SECONDS);
    const std::size_t before = sent().size();
    // The sending cases above fetched "p1" again ten seconds before this moment, yet it has
    // expired: age counts from shopCollectionsLastGenerated in the reply, not from its arrival,
    // and an age equal to the period is already too old.
    ASSERT_TRUE(untilDone(reco->getNext()));
    EXPECT_EQ(sent().size(), before + 1);
}

TEST_F(FourthSlotRecoControllerTest, AReportCarriesSavedAndMasteredOnlyForACataloguePlaylist) {
    server.respond(PATH, Response::ok("{}"));
    catalogue.saved.insert("p1");
    // The "{}" replies leave nothing to reuse, so even the save of the mastered "master" goes out.
    // Waiting for each call keeps the requests in the order of the ids.
    for (const char* id : {"p1", "master", "hid", "unknown"}) ASSERT_TRUE(untilDone(reco->getNext("save", id)));
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].field("isSaved"), "true");
    EXPECT_EQ(requests[0].field("isMastered"), "false");
    EXPECT_EQ(requests[1].field("isMastered"), "true");
    // A hidden playlist is treated like an unknown id: isSaved still goes out as false, isMastered
    // is left out.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(requests[i].field("isSaved"), "false");
        EXPECT_FALSE(requests[i].hasField("isMastered"));
    }
    // A reply without recommendation clears the last one and is never reused.
    EXPECT_TRUE(reco->lastReturnedData().isNull());
    ASSERT_TRUE(untilDone(reco->getNext()));
    EXPECT_EQ(sent().size(), 5u);
}

TEST_F(FourthSlotRecoControllerTest, AnUnusableRecommendationIsReportedOnceThenTheCallFails) {
    // Owned, then usable.
    server.script(PATH, {Response::ok(recommending("own")), Response::ok(recommending("p2"))});
    // The first reply names an owned playlist, so the same call sends a "bad-id" report for it and
    // takes its result from the second reply: one success for the caller, two requests on the
    // wire.
    FuturePtr call = reco->getNext();
    ASSERT_TRUE(untilDone(call));
    ASSERT_TRUE(call->isSuccess());
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].field("action"), "bad-id");
    EXPECT_EQ(sent()[1].field("playlistId"), "own");
    EXPECT_FALSE(sent()[1].hasField("isSaved"));
    EXPECT_EQ(reco->lastReturnedData().get("playlistId").toText(), "p2");

    // Owned, then hidden: "too many bad IDs", and the last recommendation is gone.
    server.script(PATH, {Response::ok(recommending("own")), Response::ok(recommending("hid"))});
    // Saving the unowned "p1" forces a request; "none" would be answered from the "p2" still held.
    FuturePtr failing = reco->getNext("save", "p1");
    ASSERT_TRUE(untilDone(failing));
    EXPECT_EQ(errorOf(failing), Reco::TOO_MANY_BAD_IDS);
    EXPECT_EQ(sent().size(), 4u);
    EXPECT_TRUE(reco->lastReturnedData().isNull());

    // A failed request drops it too.
    server.respond(PATH, Response::ok(recommending("p2")));
    // Puts a usable recommendation back, so that the null below is the work of the failed request.
    ASSERT_TRUE(untilDone(reco->getNext()));
    server.respond(PATH, Response::ok(R"({"error":"SERVER_ERROR"})"));
    FuturePtr refused = reco->getNext("save", "p1");
    ASSERT_TRUE(untilDone(refused));
    // The HTTP reply itself is a success; the error field in its body makes the future fail.
    EXPECT_TRUE(refused->isFailure());
    EXPECT_TRUE(reco->lastReturnedData().isNull());
}

TEST_F(FourthSlotRecoControllerTest, PickAndPassReportsMustMatchTheDisplayedSlot) {
    struct Case {
        const char* action;
        const char* slotType;
        const char* playlistId;
        int numCorrect;
        const char* error;  // null: sent
        bool slotCleared;
    };
    // A mismatched action or playlist leaves the slot alone. A matching pick clears the slot even
    // when its count is missing, so "trial-pick" with -1 fails and still clears it; "again-pass"
    // needs no count.
    const Case cases[] = {
        {"again-pick", Reco::FOURTH_SLOT_TRY_FOR_FREE, "p1", -1, Reco::WRONG_ACTION, false},
        {"trial-pass", Reco::FOURTH_SLOT_TRY_FOR_FREE, "p2", -1, Reco::WRONG_ACTION, false},
        {"trial-pick", Reco::FOURTH_SLOT_TRY_FOR_FREE, "p1", -1, Reco::NUM_CORRECT_REQUIRED, true},
        {"trial-pick", Reco::FOURTH_SLOT_TRY_FOR_FREE, "p1", 3, nullptr, true},
        {"again-pass", Reco::FOURTH_SLOT_TRY_AGAIN, "p1", -1, nullptr, true},
        {"save", Reco::FOURTH_SLOT_TRY_AGAIN, "", -1, Reco::PLAYLIST_REQUIRED, false},
    };
    server.respond(PATH, Response::ok("{}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.playlistId);
        // Set anew for each row, since a matching report clears it.
        reco->setDisplayedSlot(std::string(c.slotType), std::string("p1"));
        const std::size_t before = sent().size();
        FuturePtr report = reco->getNext(c.action, c.playlistId, c.numCorrect);
        ASSERT_TRUE(untilDone(report));
        if (c.error) {
            EXPECT_EQ(errorOf(report), c.error);
            EXPECT_EQ(sent().size(), before);
        } else {
            EXPECT_TRUE(report->isSuccess());
            ASSERT_EQ(sent().size(), before + 1);
            EXPECT_EQ(sent().back().field("numCorrect"), c.numCorrect == -1 ? "" : std::to_string(c.numCorrect));
        }
        EXPECT_EQ(reco->displayedPlaylistId().has_value(), !c.slotCleared);
    }
}

TEST_F(FourthSlotRecoControllerTest, AReportMadeWhileARequestIsPendingIsSentAfterThatReplyIsAccepted) {
    server.respond(PATH, Response::held(recommending("p1")));
    FuturePtr first = reco->getNext();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return sent().size() == 1; }));
    FuturePtr second = reco->getNext("save", "p2");
    EXPECT_EQ(reco->fetchFourthSlotFuture(), second);
    settle();
    EXPECT_EQ(sent().size(), 1u);
    // Set before the release, because accepting the held reply lets the queued report go out; the
    // held reply keeps its "p1".
    server.respond(PATH, Response::ok(recommending("p2")));
    server.release(PATH);
    ASSERT_TRUE(untilDone(second));
    ASSERT_TRUE(first->isSuccess());
    ASSERT_TRUE(second->isSuccess());
    EXPECT_EQ(first->result()->getRight().get("playlistId").toText(), "p1");
    EXPECT_EQ(second->result()->getRight().get("playlistId").toText(), "p2");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].field("action"), "save");

    // Queued behind a pending call that makes it reusable: no second request.
    server.respond(PATH, Response::held(recommending("p1")));
    FuturePtr fresh = reco->getNext("save", "p1");
    // Reuse is judged when the queued call's turn comes: it returns the "p1" just accepted, not
    // the "p2" known when it was made.
    FuturePtr reused = reco->getNext();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return sent().size() == 3; }));
    server.release(PATH);
    ASSERT_TRUE(untilDone(reused));
    EXPECT_TRUE(reused->result()->getRight().sameAs(fresh->result()->getRight()));
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(FourthSlotRecoControllerTest, ACancelledGameClearsTheDisplayedSlot) {
    reco->setDisplayedSlot(std::string(Reco::FOURTH_SLOT_TRY_FOR_FREE), std::string("p1"));
    quiz.cancelQuiz();
    EXPECT_FALSE(reco->displayedPlaylistId());
    EXPECT_FALSE(reco->displayedSlotType());
    // The pick matches what was displayed and has a count, so the cleared slot is what refuses it.
    // The error is there without running the loop.
    FuturePtr pick = reco->getNext("trial-pick", "p1", 4);
    EXPECT_EQ(errorOf(pick), Reco::WRONG_ACTION);
}

}  // namespace
}  // namespace qx::test
