#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/async/Future.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/GameState.h"
#include "platform/display/Stage.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/BotService.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/screen/QuizScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/QuizFlowDriver.h"
#include "support/StagePicture.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

// A practice game in the app against the local server, started from its entry with a playlist:
// the entry coin, the round against the practice bot on the quiz screen, the result post and
// the reward.
class PracticeFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
    }
    // Gives null when there is no quiz controller and also when its state machine is of another
    // kind, as the dynamic cast then fails.
    static std::shared_ptr<PracticeModeMachine> machine() {
        QuizController* quiz = QuizController::instance();
        return quiz ? std::dynamic_pointer_cast<PracticeModeMachine>(quiz->stateMachine()) : nullptr;
    }
    // Asks for the server's state at each call, so the same helper serves before and after the
    // result is posted.
    int serverCash() const { return serverState()["players"][userId]["cash"].get<int>(); }

    std::string userId;
};

TEST_F(PracticeFlowTest, APracticeGamePlaysAgainstTheBotAndTheBalanceFollowsTheServer) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());
    const auto user = SessionProxy::instance().getUser();
    // The baseline for the later sums: START_CASH here, one less once the round has begun, one
    // more than here at the end.
    ASSERT_EQ(user->cash(), localserver::GameState::START_CASH);

    // As the create-game screen's practice entry calls it once the pick screen gives a playlist.
    QuizController::instance()->playPracticeMode("102");
    ASSERT_TRUE(untilPracticeRound()) << stateName() << " " << currentScreenName();
    EXPECT_EQ(serverCash(), localserver::GameState::START_CASH - 1) << "the entry coin";
    EXPECT_EQ(user->cash(), serverCash());
    const auto practice = machine();
    EXPECT_EQ(practice->pvpModel()->opponentName, "Cadence R.");
    EXPECT_EQ(practice->pvpModel()->currentQuiz->getCreator(), BotService::practiceBotId());
    // The round plays the chosen playlist, no song twice, no artist or title twice among a
    // question's answers.
    std::set<std::string> played;
    std::set<std::string> playlist;
    for (const auto& song : server().catalogue().playlist("102")->songs) playlist.insert(song.songId);
    // A set drops duplicates, so a set as large as the song list means that the names differ: four
    // songs with one artist repeated would leave three artists.
    for (const QuestionPtr& question : practice->pvpModel()->currentQuiz->getQuestions()) {
        std::set<std::string> artists, titles;
        for (const SongPtr& song : question->getSongs()) {
            EXPECT_TRUE(playlist.contains(song->getId().value_or(""))) << song->getTitle();
            artists.insert(song->getArtist());
            titles.insert(song->getTitle());
        }
        EXPECT_EQ(artists.size(), question->getSongs().size());
        EXPECT_EQ(titles.size(), question->getSongs().size());
        // Fatal on failure, because the next line reads through this pointer.
        ASSERT_TRUE(question->getAnswerSong());
        // The second part of insert's result is false when the id is already in the set, so a
        // repeat is reported at the question that brings it.
        EXPECT_TRUE(played.insert(question->getAnswerSong()->getId().value_or("")).second) << "a song played twice";
    }
    // This also checks the length of the round: four questions, or five with one repeat, would
    // leave four ids.
    EXPECT_EQ(played.size(), 5u);

    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    driver->follow(practice->quizMachine);
    ASSERT_EQ(driver->screen, current<QuizScreen>());
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
    // Every answer right, the first question drawn once its buttons rest.
    for (int q = 0; q < 5; ++q) {
        // The count taken before the wait tells a new question from the one just answered: with
        // two displayed, the wait ends at the third. The right button is then looked up for the
        // question on screen.
        const auto shownBefore = driver->displayed.size();
        ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->displayed.size() > shownBefore; }, 15000)) << q;
        Loop::current().advance(600);
        if (q == 0) {
            EXPECT_EQ(UIUtils::stage()->color(), QuizScreen::PRACTICE_STAGE_COLOR) << "the practice colours";
            screenshot("practice_round_question");
        }
        driver->tapAnswer(driver->rightButton(), 200);
    }
    ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->resultScreen != nullptr; }, 15000));
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 5);
    for (const QuestionPtr& question : driver->presenter->quizModel()->getQuestions())
        EXPECT_NE(question->getOpponentAnswerTime(), -1) << "the bot answered every question";

    // The future may still be null when the result screen appears, so the pointer is tested first.
    // A failed future is complete too, hence the separate check for success before the server's
    // results are read.
    ASSERT_TRUE(until([&] { return practice->waitingForAllAsyncCalls && practice->waitingForAllAsyncCalls->isComplete(); }));
    EXPECT_TRUE(practice->waitingForAllAsyncCalls->isSuccess());
    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["kind"], "practice");
    EXPECT_EQ(results[0]["answers"].size(), 5u);
    EXPECT_EQ(serverCash(), localserver::GameState::START_CASH - 1 + 2) << "the reward of five right answers";
    EXPECT_EQ(user->cash(), serverCash());
    // The progress with the bot for this quiz must be empty once the game is over.
    EXPECT_TRUE(user->getQuizProgressWith(BotService::practiceBotId(), driver->presenter->quizModel()->getQuizUId()).empty());
}

}  // namespace
}  // namespace qx::test
