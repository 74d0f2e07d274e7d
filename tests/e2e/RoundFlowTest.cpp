/*
 * Loads a round against bot-ava from the local server, plays it by way of QuizFlowDriver and
 * compares the result the server kept with the quiz it holds. The test supplies the driver's
 * postResult, so the answers travel through ServerCallManager and the driver's accepted callback
 * runs only when the reply arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Question.h"
#include "quiz/QuizLoader.h"
#include "server/MobileAuthController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "support/QuizFlowDriver.h"

namespace qx::test {
namespace {

// A round against one of the server's bots: its data and clips from the local server, played
// through the real round machine and quiz screen by taps, its answers sent as the challenge
// flow sends them, and kept by the server.
class RoundFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        standIns().screen("ResultScreen");
        SongPlayerManager::install(songs.get());
    }
};

TEST_F(RoundFlowTest, ARoundWithTheServersDataAndClipsPlaysToItsResultAndTheServerKeepsIt) {
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    auto loader = std::make_shared<QuizLoader>("round", Value::object({{"opponentId", "bot-ava"}}), false, false);
    // Completion and success are checked apart, which tells a load that never ended from one that
    // failed.
    ASSERT_TRUE(until([&] { return loader->getQuizFuture()->isComplete(); }));
    ASSERT_TRUE(loader->getQuizFuture()->isSuccess());

    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    bool sent = false;
    driver->postResult = [&](const std::function<void()>& accepted) {
        Value answers = Value::list();
        // Pushed in question order, which the comparison by index at the end relies on.
        for (const auto& question : driver->presenter->quizModel()->getQuestions()) answers.push(question->toUserResult());
        // The reply comes after postResult has returned, so accepted is captured by value; sent
        // belongs to the test body and is captured by reference.
        ServerCallManager::instance().sendQuizResult(
            Value::object({{"userId", userId}, {"opponentId", "bot-ava"}, {"answers", answers}}),
            [&, accepted](const ServerCallEventPtr& event) {
                // A missing event or a reply containing "error" leaves sent false. accepted still
                // runs, so the round can finish and the failure shows at the wait for sent.
                sent = event && event->target.data.find("\"error\"") == std::string::npos;
                accepted();
            },
            {});
    };
    QuizFlowDriver::Round round;
    round.opponentId = "bot-ava";
    round.playlistName = loader->quiz()->getPlaylistName();
    driver->start(round, loader->rawData().get("quiz"));
    ASSERT_TRUE(driver->screen);
    ASSERT_TRUE(driver->loadClips()) << "the clips come from the local server";
    // The callback decides for each question whether to answer it right; here it says yes to all
    // of them.
    ASSERT_TRUE(driver->playRound([](int) { return true; }));
    ASSERT_TRUE(until([&] { return sent; }));

    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["userId"], userId);
    EXPECT_EQ(results[0]["opponentId"], "bot-ava");
    ASSERT_EQ(results[0]["answers"].size(), 5u);
    const localserver::Json& challenge = serverState()["challenges"].begin().value();
    // The challenge's latest round holds the quiz whose answerIndex values the sent answers must
    // match.
    const localserver::Json& quiz = challenge["rounds"].back()["quiz"];
    EXPECT_EQ(quiz["currentState"], "completed");
    for (std::size_t q = 0; q < 5; ++q)
        EXPECT_EQ(results[0]["answers"][q]["answerIndex"], quiz["questions"][q]["answerIndex"]) << "every answer right";
    bool clipsServed = false;
    // find returning 0 means the line starts with this text; a mention further along does not
    // count.
    for (const std::string& line : serverLog) clipsServed = clipsServed || line.find("GET content/clips/") == 0;
    EXPECT_TRUE(clipsServed);
}

}  // namespace
}  // namespace qx::test
