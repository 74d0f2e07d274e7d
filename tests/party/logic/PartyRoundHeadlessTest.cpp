/*
 * Plays one complete party round against scripted HTTP replies and fake song players, with the
 * loop's virtual time moved by hand. The quiz from the fetch reply feeds the preloader, the start
 * reply turns it into a playthrough, and each answer goes into that playthrough and into the
 * manager's stored round. The finish request then sends the answers, and its reply supplies the
 * quiz for the following round. The steps depend on each other in this order, so a failed ASSERT
 * ends the test early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/logic/QuizQuestionController.h"
#include "party/logic/ScoreController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// A whole round of party p1 driven through the engine as the round controller drives it, on
// virtual time: the preloader fetches and loads, the start is posted, ten questions are timed
// and answered, the finish is posted and its next quiz becomes the kept preloader.
class PartyRoundHeadlessTest : public test::PartyRoundFixture {};

TEST_F(PartyRoundHeadlessTest, AFetchedRoundIsPreloadedStartedAnsweredTenTimesAndFinished) {
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(stored("p1"));
    respond("api/v3/party/quiz/fetch",
            Value::object({{"quiz", quizObject(10, {{"7", allRight(2500)}, {"8", allWrong(1200)}})}}));
    ASSERT_TRUE(preloader->quiz());
    for (int loaded = 0; loaded < 10; ++loaded) {
        // The made list is indexed without a bounds check, so the preloader must have created this
        // question's player by the end of each 300 ms step.
        loop().advance(300);
        songs->made[static_cast<std::size_t>(loaded)]->succeed();
    }
    ASSERT_TRUE(preloader->songsDidLoad());
    // Marking the preloader as in use has to come before clearQuizPreloader below. The service
    // then drops its reference without aborting the clips, which the question loop still plays
    // through this pointer.
    preloader->setInUse(true);

    const PartyQuizPtr quiz = preloader->quiz();
    FuturePtr start = service().startQuiz(quiz, {"preGameDoubleDown"});
    // The fetched quiz object has no id of its own, so the "q1" that the finish request sends
    // later comes from this reply.
    respond("api/v3/party/quiz/start", Value::object({{"quiz", Value::object({{"id", "q1"}})}, {"tickets", 4}}));
    ASSERT_TRUE(start->isSuccess());
    auto play = start->result()->getRight().as<PartyQuizPlaythrough>();
    ASSERT_TRUE(play);
    service().clearQuizPreloader();  // the round has started: the service lets its preloader go
    EXPECT_FALSE(preloader->isAborted()) << "not while in use";

    Strings states;
    Lifetime owner;
    play->stateChanged.add([&](PartyQuizPlaythrough& p) { states.push_back(p.state()); }, owner);
    QuizQuestionController clock(quiz);
    std::vector<int> scores;
    for (int i = 0; i < 10; ++i) {
        play->incrementQuestion();
        ASSERT_TRUE(preloader->getSongPlayer(play->currentQuestion())->play());
        clock.start(true);
        // The extra 300 ms is subtracted again when the time is read: the first question advances
        // 900 ms and counts as 600, the last advances 3600 ms and counts as 3300.
        loop().advance(600 + 300 * i + 300);
        const int time = clock.elapsedTime() - 300;
        clock.stop();
        const int score = ScoreController::getScoreForTime(time, true);
        scores.push_back(score);
        play->myQuizAnswers()->setAnswer(i, PartyAnswer(true, time, score));
        play->getMyProgress()->answerQuestion(play->currentQuestion());
        // The round is stored after each answer, so after the tenth one the manager holds a
        // finished round, which stays there until the server has accepted the finish.
        manager.storeQuizPerformance(*quiz, *play->myQuizAnswers());
        loop().advance(1500);
    }
    EXPECT_EQ(scores.front(), 148) << "600 ms with the speedster";
    EXPECT_EQ(scores.back(), 72) << "3300 ms is past the speedster window";
    play->incrementQuestion();
    EXPECT_EQ(play->state(), "ROUND_COMPLETE");
    EXPECT_EQ(states.size(), 21u) << "ten plays, ten completions, the end";
    EXPECT_EQ(play->getMyRank(), 1);
    EXPECT_EQ(play->getMyFinalScore(), 1244 + 1000);
    ASSERT_TRUE(manager.getStoredFinishedQuizData());

    FuturePtr finish = service().finishQuiz(quiz, play);
    respond("api/v3/party/quiz/finish",
            Value::object({{"nextQuiz", quizObject(10, {{"9", allRight(3000)}}, {{"playlistId", "pl2"}})},
                           {"event", Value::object({{"p1", Value::object({{"myRank", 3}, {"myScore", play->getMyFinalScore()}, {"roundsPlayed", 1}})}})}}));
    ASSERT_TRUE(finish->isSuccess());

    // The fixture loads p1 and then clears the sent requests, so this list holds the round's own
    // three posts and nothing from the party load.
    EXPECT_EQ(paths(), (Strings{"api/v3/party/quiz/fetch", "api/v3/party/quiz/start", "api/v3/party/quiz/finish"}));
    EXPECT_EQ(fieldOf("api/v3/party/quiz/fetch", "eventId"), "p1");
    EXPECT_EQ(fieldOf("api/v3/party/quiz/start", "eventId"), "p1");
    EXPECT_EQ(fieldOf("api/v3/party/quiz/start", "quizMods"), R"(["preGameDoubleDown"])");
    EXPECT_EQ(fieldOf("api/v3/party/quiz/finish", "quizId"), "q1");
    const Value answers = answersSent(*lastTo("api/v3/party/quiz/finish"));
    ASSERT_EQ(answers.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(answers[i]["isRight"].toBool());
        EXPECT_EQ(answers[i]["score"].toInt(), scores[i]);
    }
    EXPECT_EQ(stored("p1")->myTotalScore(), play->getMyFinalScore());
    EXPECT_FALSE(manager.getStoredFinishedQuizData()) << "the server has the round";

    PartyQuizPreloaderPtr next = service().quizPreloader();
    ASSERT_TRUE(next);
    ASSERT_TRUE(next->quiz());
    EXPECT_EQ(next->quiz()->playlistId(), "pl2") << "the finish reply's next quiz";
    // Asking for p1's preloader again must return the one built from the finish reply; a different
    // object would mean that the quiz already delivered was thrown away.
    EXPECT_EQ(service().getQuizPreloader(stored("p1")), next);
    EXPECT_EQ(requestsTo("api/v3/party/quiz/fetch"), 1) << "no second fetch";
}

}  // namespace
}  // namespace qx
