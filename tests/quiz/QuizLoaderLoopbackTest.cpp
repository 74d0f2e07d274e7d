/*
 * Runs a loader through HTTP round trips on loopback and checks what it holds once its future
 * completes. A test registers a response for the loader's path, builds the loader, which sends its
 * request with no further call, and pumps the event loop until the future is done. Held responses
 * leave a gap between request and reply in which a test can change the loader or clean it up. The
 * fake song manager records the players that were asked for, so an empty list there means that no
 * clip download was started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/log/ErrorType.h"
#include "core/value/Json.h"
#include "quiz/QuizLoader.h"
#include "quiz/RoundData.h"
#include "server/ServerError.h"
#include "support/FakeSound.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"
#include "tracking/SongClientLog.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using test::RoundData;
using Response = LoopbackHttpServer::Response;

// Seconds, while the loop's clock takes milliseconds, hence the factor of 1000 in the constructor.
// VIP end dates and the posted resumingTimestamp are measured against this same value.
constexpr std::int64_t NOW = 1'700'000'000;

// The round loader over the real request class, against a game server on loopback.
class QuizLoaderLoopbackTest : public test::ServerFixture {
protected:
    QuizLoaderLoopbackTest() {
        loop().setEpochMs(static_cast<double>(NOW) * 1000.0);
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        signIn("me", "token-me");
    }

    // A reply with a five-question round of playlist 42 (player experience 1200) and extra keys.
    static std::string reply(const Value& extra = Value::object(), bool withOpponent = true) {
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i) questions.push_back(RoundData::question("q" + std::to_string(i)));
        Value data = Value::object({{"quiz", RoundData::round("opp", "secondPlayerTurn", questions)}});
        if (withOpponent) data.set("opponentId", "opp");
        // Copied last, so an extra key replaces a standard one of the same name.
        for (const std::string& key : extra.keys()) data.set(key, extra.get(key));
        return Json::stringify(data);
    }

    // Builds a new record on each call, since the loader writes its own keys into the record it is
    // given and these would otherwise carry over to the next loader.
    static Value request() { return Value::object({{"userId", "me"}, {"installId", "install-1"}, {"opponentId", "opp"}}); }

    // Makes a loader and waits for its future.
    std::shared_ptr<QuizLoader> loadWith(std::string body, bool vipBoost = false) {
        server.respond(QuizLoader::PATH, Response::ok(std::move(body)));
        auto loader = std::make_shared<QuizLoader>("opp", request(), vipBoost, false);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. A wait that fails is recorded, and the loader still goes
        // back to the caller.
        EXPECT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return loader->getQuizFuture()->isComplete(); }));
        return loader;
    }

    LoopbackHttpServer server;
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
};

TEST_F(QuizLoaderLoopbackTest, AReplyIsReadIntoTheRoundAndItsClipsStartLoadingInQuestionOrder) {
    int received = 0;
    server.respond(QuizLoader::PATH, Response::chunked(reply(Value::object({{"previousQuiz", RoundData::round("me", "completed", {})}}))));
    auto loader = std::make_shared<QuizLoader>("opp", request(), false, false, false, [&] { ++received; });
    std::vector<std::string> seenAtCompletion;
    // Added before any event is processed, so it runs at the moment of completion. It records
    // which parts are filled in by then: a listener may read the round, the previous round, the
    // raw data and the clip loader straight away.
    loader->getQuizFuture()->onSuccess([&] {
        seenAtCompletion = {loader->quiz() ? "quiz" : "-", loader->previousQuiz() ? "previous" : "-",
                            loader->rawData().isObject() ? "raw" : "-", loader->quizSongLoader() ? "clips" : "-"};
    });
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return loader->getQuizFuture()->isComplete(); }));
    ASSERT_TRUE(loader->getQuizFuture()->isSuccess());
    EXPECT_EQ(seenAtCompletion, (std::vector<std::string>{"quiz", "previous", "raw", "clips"}));
    EXPECT_EQ(received, 1);
    EXPECT_EQ(loader->id(), "opp");
    EXPECT_EQ(loader->quiz()->getQuestions().size(), 5u);
    EXPECT_TRUE(loader->quizSongLoader()->hasStartedLoading());
    ASSERT_EQ(manager->made.size(), 5u);
    // Player 3, for example, must hold an address containing "/q3-0"; a player made out of turn
    // would carry another question's id.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NE(manager->made[i]->url().find("/q" + std::to_string(i) + "-0"), std::string::npos) << i;

    ASSERT_EQ(server.requests().size(), 1u);
    const auto& sent = server.requests()[0];
    EXPECT_EQ(sent.path, QuizLoader::PATH);
    EXPECT_EQ(sent.field("opponentId"), "opp");
    EXPECT_EQ(sent.field("authToken"), "token-me");
    // Both keys depend on constructor flags that are false here; the test with the null record key
    // passes true for them and finds both keys posted.
    EXPECT_FALSE(sent.hasField("resumingTimestamp"));
    EXPECT_FALSE(sent.hasField("forceCreate"));
}

// The round in this reply is valid, and the missing opponentId alone is enough to reject it. The
// failure must leave nothing half filled: no quiz, no clip loader and no player.
TEST_F(QuizLoaderLoopbackTest, AReplyWithoutAnOpponentFailsAsCorruptedWithNoRound) {
    auto loader = loadWith(reply(Value::object(), false));
    ASSERT_TRUE(loader->getQuizFuture()->isFailure());
    EXPECT_EQ(ServerError::textOf(loader->getQuizFuture()->result()->getLeft()), "corruptedData");
    EXPECT_EQ(loader->quiz(), nullptr);
    EXPECT_EQ(loader->quizSongLoader(), nullptr);
    EXPECT_TRUE(manager->made.empty());
}

TEST_F(QuizLoaderLoopbackTest, ARoundThatCannotBePlayedFailsAsCorruptedWithNoRound) {
    struct Case {
        const char* name;
        std::string body;
    };
    // The usual reply with one key of its round changed.
    const auto roundWith = [](const char* key, const Value& value) {
        Value data = Json::parse(reply()).getRight();
        Value quiz = data.get("quiz");
        // quiz shares its contents with data: the change shows up in the text made from data
        // although quiz is not put back into it.
        quiz.set(key, value);
        return Json::stringify(data);
    };
    // The cases cover wrong types at several depths as well as missing content. "NaN" is a string
    // that names no state, while 9.2e18 is a number where a state name belongs. The last case
    // shows that a bad previousQuiz rejects a reply whose main round is fine.
    const Case cases[] = {
        {"a round of another type", R"({"quiz":[],"opponentId":"opp"})"},
        {"no questions", roundWith("questions", Value())},
        {"no question list", roundWith("questions", "x")},
        {"a question of no songs", roundWith("questions", Value::list({Value::object({{"type", "Song"}})}))},
        {"an unknown state", roundWith("currentState", "NaN")},
        {"a state of another type", roundWith("currentState", 9.2e18)},
        {"a previous round of another type", reply(Value::object({{"previousQuiz", "x"}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = loadWith(c.body);
        ASSERT_TRUE(loader->getQuizFuture()->isFailure());
        EXPECT_EQ(ServerError::textOf(loader->getQuizFuture()->result()->getLeft()), "corruptedData");
        EXPECT_EQ(loader->quiz(), nullptr);
        // The manager is shared by the cases, so a player made in an earlier case would be seen
        // here too.
        EXPECT_TRUE(manager->made.empty()) << "no clip asked for";
    }
}

// This body lacks both quiz and opponentId, yet the outcome is the server's own error text and not
// "corruptedData", so the error key takes precedence over the checks on the round.
TEST_F(QuizLoaderLoopbackTest, AServerErrorFailsTheFutureWithIt) {
    auto loader = loadWith(R"({"error":"NotUserTurn"})");
    ASSERT_TRUE(loader->getQuizFuture()->isFailure());
    EXPECT_EQ(ServerError::textOf(loader->getQuizFuture()->result()->getLeft()), "NotUserTurn");
}

TEST_F(QuizLoaderLoopbackTest, TheOpponentsVipEndGivesTheBoostWhileItLiesAhead) {
    struct Case {
        Value vipEnd;
        bool given;
        bool boost;
    };
    // The end must lie strictly ahead: NOW + 1 gives the boost, as a number or as text, while NOW
    // itself and a null date do not. In the last row the boost was passed to the constructor, and
    // an expired date does not take it away.
    const Case cases[] = {{Value(NOW + 1), false, true},
                          {Value(std::to_string(NOW + 1)), false, true},
                          {Value(NOW - 10), false, false},
                          {Value(NOW), false, false},
                          {Value(), false, false},
                          {Value(NOW - 10), true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vipEnd.toText() + (c.given ? " given" : ""));
        auto loader = loadWith(reply(Value::object({{"opponentVipEndDate", c.vipEnd}})), c.given);
        ASSERT_TRUE(loader->getQuizFuture()->isSuccess());
        EXPECT_EQ(loader->hasVipBoost(), c.boost);
    }
}

TEST_F(QuizLoaderLoopbackTest, TheDisplayedBadgeIsTheLastBadgeAtItsHighestLevel) {
    struct Case {
        const char* name;
        Value display;
        std::string id;
        int level, times;
    };
    // With levels 0, 2 and 5 the result is level 5 and its count 2. Level 0 alone still yields a
    // badge, but its count of 9 is not reported. Of two badges the last one wins even though pop
    // has the higher level 3, and its key "rap-rnb" is reduced to the id "rnb".
    const Case cases[] = {
        {"levels 0, 2 and 5", Value::object({{"rock", Value::object({{"levels", Value::object({{"0", 9}, {"2", 4}, {"5", 2}})},
                                                                      {"lastUpdatedTime", 1600000000}})}}),
         "rock", 5, 2},
        {"only level 0", Value::object({{"pop", Value::object({{"levels", Value::object({{"0", 9}})}, {"lastUpdatedTime", 1}})}}),
         "pop", 0, 0},
        {"two badges", Value::object({{"pop", Value::object({{"levels", Value::object({{"3", 1}})}})},
                                      {"rap-rnb", Value::object({{"levels", Value::object({{"1", 7}})}})}}),
         "rnb", 1, 7},
        {"no badge", Value::object(), "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = loadWith(reply(Value::object({{"opponentBadgeDisplay", c.display}})));
        if (c.id.empty()) {
            EXPECT_EQ(loader->opponentPartyBadge(), nullptr);
            continue;
        }
        ASSERT_NE(loader->opponentPartyBadge(), nullptr);
        EXPECT_EQ(loader->opponentPartyBadge()->genreId(), c.id);
        EXPECT_EQ(loader->opponentPartyBadge()->badgeLevel(), c.level);
        EXPECT_EQ(loader->opponentPartyBadge()->timesEarned(), c.times);
    }
    auto loader = loadWith(reply(Value::object({{"opponentBadgeDisplay", cases[0].display}})));
    EXPECT_EQ(loader->opponentPartyBadge()->lastUpdated(), 1600000000);
}

TEST_F(QuizLoaderLoopbackTest, ARoundFetchedAheadCatchesUpWithTheMasteryJustEarnedOnItsPlaylist) {
    struct Case {
        const char* playlist;
        int previousXp;
        int xp;
    };
    // On the same playlist the higher value wins: 1350 replaces the reply's 1200, and 1000 leaves
    // it alone. Mastery earned on playlist 7 says nothing about a round of playlist 42, so 1200
    // stays.
    const Case cases[] = {{"42", 1350, 1350}, {"42", 1000, 1200}, {"7", 1350, 1200}};
    // The server keeps its requests across the cases, so the wait below needs a running total and
    // not 1.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playlist) + " " + std::to_string(c.previousXp));
        server.respond(QuizLoader::PATH, Response::held(reply()));
        auto loader = std::make_shared<QuizLoader>("opp", request(), false, false);
        ++sent;
        // Set while the request is out, as the challenge flow does.
        loader->setPreviousQuizLevel(c.playlist, c.previousXp);
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == sent; }));
        server.release(QuizLoader::PATH);
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return loader->getQuizFuture()->isComplete(); }));
        EXPECT_EQ(loader->quiz()->getUserMastery(), c.xp);
    }
}

// Whoever waits on the future is told even after a clean-up, and with success rather than a
// failure, so a listener must check the round for null before using it.
TEST_F(QuizLoaderLoopbackTest, ACleanUpBeforeTheReplyStillCompletesTheFutureWithNoRoundAndNoDownload) {
    server.respond(QuizLoader::PATH, Response::held(reply()));
    int received = 0;
    auto loader = std::make_shared<QuizLoader>("opp", request(), false, false, false, [&] { ++received; });
    bool listenerRan = false;
    loader->getQuizFuture()->onSuccess([&] { listenerRan = !loader->quiz() && loader->rawData().isNull(); });
    // Cleaning up only after the request has arrived makes the reply reach a loader that was
    // already cleaned up.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !server.requests().empty(); }));
    loader->cleanUp();
    server.release(QuizLoader::PATH);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return loader->getQuizFuture()->isComplete(); }));
    EXPECT_TRUE(loader->getQuizFuture()->isSuccess());
    EXPECT_TRUE(listenerRan);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(loader->quizSongLoader(), nullptr);
    EXPECT_TRUE(manager->made.empty());
}

TEST_F(QuizLoaderLoopbackTest, ANullRecordKeyIsLoggedOnceAndNotPostedWhileTheLoadersOwnKeysAre) {
    server.respond(QuizLoader::PATH, Response::ok(reply()));
    Value data = request();
    data.set("pvpId", Value());
    // The last two flags make the loader add resumingTimestamp and forceCreate to the record.
    auto loader = std::make_shared<QuizLoader>("pvpId_", data, false, true, true);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return loader->getQuizFuture()->isComplete(); }));
    int logs = 0;
    for (const auto& e : clientLogs.entries) {
        if (e.errorId != ErrorType::ERROR_GAME_STATE_QUIZ.id()) continue;
        ++logs;
        EXPECT_NE(e.message.find("quizRequestData has no value for pvpId"), std::string::npos) << e.message;
    }
    EXPECT_EQ(logs, 1);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& sent = server.requests()[0];
    EXPECT_FALSE(sent.hasField("pvpId"));
    EXPECT_EQ(sent.field("resumingTimestamp"), std::to_string(NOW));
    EXPECT_EQ(sent.field("forceCreate"), "true");
    EXPECT_EQ(data.get("forceCreate"), Value(true)) << "the loader's keys go into the caller's record";
}

// A tracking facade that keeps the song client logs it is given.
class SongLogProbe : public TrackerController {
public:
    // Logs of other types are dropped here. The kept text has the form "id message @trace".
    void clientLog(const ClientLog& log) override {
        if (const auto* song = dynamic_cast<const SongClientLog*>(&log))
            songLogs.push_back(std::to_string(song->errorId()) + " " + song->message() + " @" + song->stackTrace());
    }
    std::vector<std::string> songLogs;
};

TEST_F(QuizLoaderLoopbackTest, ClipProblemsOfTheRoundAreSentAsSongClientLogs) {
    // Constructing the probe is enough to receive logs; it is not passed to the loader and has to
    // exist before the load.
    SongLogProbe tracker;
    Value round = RoundData::round("opp", "secondPlayerTurn", {RoundData::question("q0")});
    // The right song of the question has no clip addresses.
    round.get("questions").at(0).get("songs").asList()->at(0) = Value::object({{"artist", "Band"}, {"title", "Song"}});
    auto loader = loadWith(Json::stringify(Value::object({{"quiz", round}, {"opponentId", "opp"}})));
    ASSERT_TRUE(loader->getQuizFuture()->isSuccess());
    // There is one log for each of the two formats, and nothing follows the @ because the trace is
    // empty. Missing clip addresses are reported without failing the load.
    EXPECT_EQ(tracker.songLogs, (std::vector<std::string>{"40005 ERROR_NO_MP3_URL : 42:Rock :Band:Song @",
                                                          "40008 ERROR_NO_M4A_URL : 42:Rock :Band:Song @"}));
}

}  // namespace
}  // namespace qx
