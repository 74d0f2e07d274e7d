/*
 * Plays rounds through the playthrough without a screen and checks states, scores, ranks, placing
 * points and tracked events. A question is set up with incrementQuestion, the player's answer is
 * stored by index, and answerQuestion on the player's progress then completes the question, scores
 * the opponents from their recorded answers and ranks everyone. One more incrementQuestion after
 * the last question completes the round, which fixes its duration, sends the tracking event and
 * removes the state listeners. Resumed rounds, missing opponent answers and a doubled player id
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/logic/ScoreController.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using Recorded = test::PartyRoundFixture::Recorded;

class PartyQuizPlaythroughTest : public test::PartyRoundFixture {
protected:
    // A playthrough of the quiz object that records the states it announces.
    std::shared_ptr<PartyQuizPlaythrough> playthroughOf(const Value& quizObject) {
        auto play = std::make_shared<PartyQuizPlaythrough>(quizOf(quizObject));
        // The listener is tied to the owner member, so it ends with the fixture whose list of
        // states it fills.
        play->stateChanged.add([this](PartyQuizPlaythrough& p) { states.push_back(p.state()); }, owner);
        return play;
    }
    // Sets up the next question and gives the player's answer to it.
    static void answer(PartyQuizPlaythrough& play, bool right, int score, double time = 1000) {
        // The index starts at -1, so the first call brings up question 0; the index has to be read
        // after this step.
        play.incrementQuestion();
        const int index = play.getCurrentQuestionIndex();
        // answerQuestion is given only the question, so the answer must already be stored at its
        // index.
        play.myQuizAnswers()->setAnswer(index, PartyAnswer(right, time, score));
        play.getMyProgress()->answerQuestion(play.currentQuestion());
    }
    // The rank of each entry by user id.
    static std::vector<int> ranksOf(const PartyQuizPlaythrough& play, const Strings& ids) {
        std::vector<int> out;
        // Ranks follow the order of the ids given, not the order of the player list, which is
        // sorted by score.
        for (const std::string& id : ids) out.push_back(play.getProgressForPlayer(id)->rank());
        return out;
    }

    Strings states;
    // Declared after the states and so destroyed before them, which ends the listener while the
    // list still exists.
    Lifetime owner;
};

TEST_F(PartyQuizPlaythroughTest, TiedPlayersShareTheWorsePlaceAndItsPlacingPoints) {
    auto play = playthroughOf(quizObject(10, {{"7", {{true, 900, 20}}}, {"8", {{true, 900, 20}}}, {"9", {{true, 900, 10}}}}));
    EXPECT_EQ(play->state(), "PRE_GAME");
    EXPECT_EQ(play->getCurrentQuestionIndex(), -1);

    play->incrementQuestion();
    // -1 is the rank of an entry that has not been ranked yet, and it brings no placing points.
    EXPECT_EQ(play->getMyRank(), -1) << "nobody is ranked before the question completes";
    EXPECT_EQ(play->getMyPartyPoints(), 0);
    EXPECT_EQ(play->getProgressForPlayer("7")->score(), 0) << "the opponents' scores move only at completion";
    play->myQuizAnswers()->setAnswer(0, PartyAnswer(true, 1000, 30));
    play->getMyProgress()->answerQuestion(play->currentQuestion());

    // A rank counts the entries with at least the same score: 30 has one, both 20s have three and
    // 10 has four, so second place stays empty.
    EXPECT_EQ(ranksOf(*play, {"42", "7", "8", "9"}), (std::vector<int>{1, 3, 3, 4}));
    std::vector<int> points;
    for (const char* id : {"42", "7", "8", "9"})
        points.push_back(ScoreController::getPartyPoints(play->getProgressForPlayer(id)->rank()));
    EXPECT_EQ(points, (std::vector<int>{1000, 300, 300, 200}));
    // The final score adds the placing points to the answers: 30 + 1000 for first place.
    EXPECT_EQ(play->getMyFinalScore(), 1030);
    EXPECT_EQ(states, (Strings{"QUESTION_PLAYING", "QUESTION_COMPLETE"}));
    std::vector<int> sorted;
    for (const auto& entry : play->players()) sorted.push_back(entry->score());
    EXPECT_EQ(sorted, (std::vector<int>{10, 20, 20, 30})) << "the player list is sorted lowest first";
}

TEST_F(PartyQuizPlaythroughTest, WhenEveryoneMissesAllShareTheLastPlace) {
    struct Case {
        int opponents;
        int rank, points;
    };
    // Everyone ties, so the rank equals the number of players: four opponents and the player make
    // 5, which brings 100 points. Alone, the player is first with 1000 points even after a miss.
    for (const Case& c : std::vector<Case>{{4, 5, 100}, {2, 3, 300}, {0, 1, 1000}}) {
        SCOPED_TRACE(c.opponents);
        const test::PartyRoundFixture::Opponents all = {
            {"7", allWrong(900)}, {"8", allWrong(900)}, {"9", allWrong(900)}, {"10", allWrong(900)}};
        auto play = playthroughOf(quizObject(10, {all.begin(), all.begin() + c.opponents}));
        // The 95 given with the wrong answer must not count, or it could lift the player out of
        // the tie.
        answer(*play, false, 95);
        for (const auto& entry : play->players()) EXPECT_EQ(entry->rank(), c.rank);
        EXPECT_EQ(play->getMyPartyPoints(), c.points);
    }
}

TEST_F(PartyQuizPlaythroughTest, AResumedRoundReplaysItsAnswersSilentlyAndAnnouncesTheResume) {
    auto play = playthroughOf(quizObject(10, {{"7", allRight(2000)}}));
    MyQuizAnswers stored({}, std::vector<PartyAnswer>(4, PartyAnswer(true, 1000, 95)));
    // The replay fills questions 0 to 3 but leaves the state at PRE_GAME, so listeners hear
    // nothing until play goes on.
    play->populatePreviousAnswers(stored);
    EXPECT_EQ(play->state(), "PRE_GAME");
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(play->getMyProgress()->score(), 380) << "the four answers are scored";
    // The opponent is scored for the same four questions, so the ranks are right before the fifth
    // is played.
    EXPECT_EQ(play->getProgressForPlayer("7")->score(), 4 * ScoreController::getScoreForTime(2000));
    EXPECT_EQ(play->getMyRank(), 1);

    play->incrementQuestion();
    EXPECT_EQ(play->getCurrentQuestionIndex(), 4) << "the fifth question is up";
    // The resume is announced by the first incrementQuestion after the replay, ahead of the
    // question itself.
    EXPECT_EQ(states, (Strings{"ROUND_RESUME", "QUESTION_PLAYING"}));
    play->myQuizAnswers()->setAnswer(4, PartyAnswer(true, 600, 99));
    play->getMyProgress()->answerQuestion(play->currentQuestion());
    // 380 from the replayed answers plus 99 for the new one; the replay is not counted a second
    // time.
    EXPECT_EQ(play->getMyProgress()->score(), 479);
    EXPECT_EQ(play->myQuizAnswers()->answers().size(), 5u);
}

TEST_F(PartyQuizPlaythroughTest, AnOpponentWithoutARecordedAnswerCountsAsAMissAndTheQuestionCompletes) {
    // The quiz has two questions but opponent 7 has one recorded answer, so the gap appears at
    // index 1.
    auto play = playthroughOf(quizObject(2, {{"7", {{true, 800}}}}));
    answer(*play, true, 95);
    ASSERT_EQ(play->state(), "QUESTION_COMPLETE");

    // Cleared so that the log entry checked below can only come from the second question.
    clientLogs.entries.clear();
    answer(*play, true, 95);
    EXPECT_EQ(play->state(), "QUESTION_COMPLETE");
    EXPECT_TRUE(clientLogHas("No answer for question index 1")) << "the gap is logged as before";
    const auto missing = play->getProgressForPlayer("7")->getAnswer(play->currentQuestion());
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->isRight());
    EXPECT_EQ(missing->time(), 10000);
    EXPECT_EQ(missing->score(), 0);
    // All 97 points come from the first answer; the missing one adds nothing.
    EXPECT_EQ(play->getProgressForPlayer("7")->score(), 97);
}

TEST_F(PartyQuizPlaythroughTest, AnOpponentWithThePlayersIdIsRefusedWithALoggedError) {
    // The player is entered first, so it is the opponent with the same id that is refused, leaving
    // the player and 7.
    auto play = playthroughOf(quizObject(1, {{ME, allRight(900, 1)}, {"7", allRight(900, 1)}}));
    EXPECT_TRUE(clientLogHas("Tried to add a player twice"));
    EXPECT_EQ(play->players().size(), 2u);
    EXPECT_EQ(play->opponentProgress().size(), 1u);
    answer(*play, true, 95);
    // The refused opponent is not waited for: the question completes with the two entries that
    // remain.
    EXPECT_EQ(play->state(), "QUESTION_COMPLETE");
}

TEST_F(PartyQuizPlaythroughTest, TheLastQuestionCompletesTheRoundTracksItAndDropsTheListeners) {
    // Nothing calls the tracker directly; it only has to exist while the round is played for the
    // events to be recorded.
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    auto play = playthroughOf(quizObject(2, {{"7", allWrong(900, 2)}}));
    // These five seconds pass before the first question and must not count; with them the duration
    // would be 64 and not 59.
    loop().advance(5000);
    answer(*play, true, 95);
    loop().advance(30000);
    // The answer to question 1 is stored before that question comes up, so answers are kept by
    // index whatever the current question is.
    play->myQuizAnswers()->setAnswer(1, PartyAnswer(true, 800, 97, {"inGameRemoveTwo"}));
    play->incrementQuestion();
    play->getMyProgress()->answerQuestion(play->currentQuestion());
    loop().advance(29999);
    EXPECT_EQ(play->getDurationSeconds(), 59) << "59 999 ms round down, counted from the first question";
    ASSERT_EQ(play->stateChanged.numListeners(), 1u);

    // Question 1 was the last of two, so this call ends the round instead of setting up another
    // question.
    play->incrementQuestion();
    EXPECT_EQ(states.back(), "ROUND_COMPLETE");
    // The listeners go only after ROUND_COMPLETE has been announced, so that state is the last one
    // they receive.
    EXPECT_EQ(play->stateChanged.numListeners(), 0u);
    loop().advance(10000);
    EXPECT_EQ(play->getDurationSeconds(), 59) << "the end is fixed once the round is complete";
    const std::vector<Value> played = tracked("liveEventsRoundPlayed");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["numCorrect"].toInt(), 2);
    // The tracked score includes the 1000 placing points for first place and comes to 1192.
    EXPECT_EQ(played[0]["score"].toInt(), 95 + 97 + 1000);
    EXPECT_EQ(played[0]["rank"].toInt(), 1);
    EXPECT_EQ(played[0]["secondsElapsed"].toInt(), 59);
    // The power-up is counted from the list stored with the second answer; one that was never used
    // is sent as 0.
    EXPECT_EQ(played[0]["powerupRemove2"].toInt(), 1);
    EXPECT_EQ(played[0]["powerupFreeze"].toInt(), 0);
}

TEST_F(PartyQuizPlaythroughTest, StartTrackingSendsTheRoundStartTheBoostsTheGameStartTheEntryAndTheTicket) {
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    // The shop entry gives the boost its price and resource, which the transaction for the boost
    // depends on.
    stored("p1")->updateWithObject(Value::object(
        {{"shop", Value::object({{"preGameDoubleDown", Value::object({{"cost", 2}, {"resource", "powerUps"}})}})}}));
    auto play = playthroughOf(quizObject(10, {}, {{"id", "q1"}, {"quizMods", Value::list({"preGameDoubleDown"})}}));
    play->doStartTracking(false, true, false);
    const std::vector<Value> started = tracked("liveEventsRoundStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["tournamentId"].text(), "p1");
    // The boost preGameDoubleDown is reported under the name powerupSpeedster; the XP boost is 0
    // because the quiz mods do not list it.
    EXPECT_EQ(started[0]["powerupSpeedster"].toInt(), 1);
    EXPECT_EQ(started[0]["powerupXpBoost"].toInt(), 0);
    EXPECT_EQ(tracked("gameStartTournament").size(), 1u);
    EXPECT_EQ(tracked("gameStartTournament")[0]["gameId"].text(), "q1");
    EXPECT_EQ(tracked("tournamentEnter").size(), 1u);
    EXPECT_EQ(tracked("economicTransaction").size(), 2u) << "the boost and the ticket";

    // The count stays at 1 from the first call, so this one has sent no second entry event.
    play->doStartTracking(true, false, false);
    EXPECT_EQ(tracked("tournamentEnter").size(), 1u) << "only a first round enters";
}

}  // namespace
}  // namespace qx
