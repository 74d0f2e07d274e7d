/*
 * Plays quiz rounds through a presenter and checks the scores, streaks and stars it keeps for both
 * players, then the opponent facts it reads from the challenge status. Rounds are built from
 * server-style objects, given to a presenter, and answered one question at a time or replayed in
 * one go from saved answers. The opponent's side is scored from the answers stored in the round.
 * The count of right answers is kept both on the presenter and on the fake controller, whose copy
 * carries over from one presenter to the next within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/RoundData.h"
#include "support/FakeBotService.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeQuizController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::RoundData;

// The signed-in player "me" answers a five-question round that the opponent "opp" created and
// played first, right at 2 s every time.
class QuizPresenterTest : public test::ServerFixture {
protected:
    // Rounds name their creator as "me" or "opp"; this sign-in is what makes "me" the side that
    // counts as the user's.
    QuizPresenterTest() { signIn("me", "token"); }

    // The single stored answer per question is the first player's, here the opponent's: position
    // 0, the right one, at 2000 ms. The state secondPlayerTurn leaves the user's side open to
    // play.
    static QuizPtr opponentsRound() {
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i) questions.push_back(RoundData::question("q" + std::to_string(i), RoundData::answer(2000, 0)));
        return std::make_shared<Quiz>(RoundData::round("opp", "secondPlayerTurn", questions));
    }

    // A plain PvPModel has no status, and the presenter then reports nullptr for it; tests that
    // need opponent facts take their model from here.
    static PvPModelPtr modelWithStatus(const Value& status) {
        auto model = std::make_shared<PvPModel>();
        model->pvpStatus = std::make_shared<PvPStatus>();
        model->pvpStatus->initWithObject(status);
        return model;
    }

    // Answers the current question right (at time ms) or wrong, then moves on as the question
    // cycle does.
    static void play(QuizPresenter& presenter, bool right, int time = 1000) {
        // Position 0 is the right answer in RoundData questions, so a wrong pick uses 1 to keep
        // the position in line with the flag.
        Answer answer("", right, false, right ? 0 : 1, false);
        answer.time = time;
        presenter.answerQuestion(answer);
        // Answering leaves the index where it is; without this step the next answer would go to
        // the same question again.
        ++presenter.currentQuestionIndex;
    }

    int errorLogs() const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matching entries; entries with
        // another error id add nothing.
        for (const auto& e : clientLogs.entries) n += e.errorId == ErrorType::ERROR_GAME_STATE_GENERAL.id();
        return n;
    }

    // No test hands this to a presenter, yet its properties follow the presenter's answers, so it
    // has to be alive while a presenter is used.
    test::FakeQuizController controller;
};

// The three opening right answers bring 3277, then 3277 + 400 twice, and the one star. The miss
// scores 0 and ends the streak, so the last right answer starts again at 1 without a bonus: 3277,
// not the 7354 that closes a faultless round.
TEST_F(QuizPresenterTest, AWrongAnswerBreaksTheStreakButKeepsTheStarsWon) {
    QuizPresenter presenter(opponentsRound(), std::make_shared<PvPModel>(), false);
    for (bool right : {true, true, true, false, true}) play(presenter, right);
    EXPECT_EQ(presenter.correctStreak, 1);
    EXPECT_EQ(presenter.numberStarWon, 1);
    EXPECT_EQ(presenter.numberCorrectAnswers, 4);
    EXPECT_EQ(controller.properties.numberCorrectAnswers, 4);
    EXPECT_EQ(presenter.currentScore, 3277 + 3677 + 3677 + 0 + 3277);
    EXPECT_EQ(presenter.userQuizScore(), presenter.currentScore);
    // The opponent: right at 2 s five times.
    EXPECT_EQ(presenter.currentOpponentScore, 2632 + 3032 + 3032 + 3432 + 2632 * 2 + 800);
    EXPECT_EQ(presenter.opponentCorrectStreak, 5);
}

// Both presenters get the same five times, 1000 to 1400 ms in steps of 100. The resumed one takes
// the first two from saved answers, so equal totals show that the replay restores the streak and
// its bonuses as well as the points.
TEST_F(QuizPresenterTest, AResumedRoundEndsAsAnUninterruptedOne) {
    QuizPresenter live(opponentsRound(), std::make_shared<PvPModel>(), false);
    live.reset();
    for (int i = 0; i < 5; ++i) play(live, true, 1000 + 100 * i);
    EXPECT_EQ(live.numberStarWon, 3);
    EXPECT_EQ(controller.properties.numberCorrectAnswers, 5);

    QuizPtr round = opponentsRound();
    QuizPresenter resumed(round, std::make_shared<PvPModel>(), false);
    // The gold rush start time sits on the first saved answer alone; the replay has to carry it
    // over to the round.
    Value saved = Value::list({Value::object({{"answerIndex", 0}, {"answerTime", 1000}, {"goldRushStartTime", 1500000042}}),
                               Value::object({{"answerIndex", 0}, {"answerTime", 1100}})});
    // The live run left 5 on this shared counter. Clearing it shows that the replay itself brings
    // it to 2.
    controller.properties.numberCorrectAnswers = 0;
    resumed.handleResume(saved);
    EXPECT_EQ(resumed.currentQuestionIndex, 2);
    EXPECT_EQ(controller.properties.numberCorrectAnswers, 2);
    EXPECT_TRUE(round->goldRush);
    EXPECT_EQ(round->goldRushStartTime, 1500000042);
    // Goes on at index 2, where the replay stopped, with the times the live run used for these
    // questions.
    for (int i = 2; i < 5; ++i) play(resumed, true, 1000 + 100 * i);

    EXPECT_EQ(resumed.currentScore, live.currentScore);
    EXPECT_EQ(resumed.userQuizScore(), live.userQuizScore());
    EXPECT_EQ(resumed.currentOpponentScore, live.currentOpponentScore);
    EXPECT_EQ(resumed.opponentQuizScore(), live.opponentQuizScore());
    EXPECT_EQ(resumed.correctStreak, 5);
    EXPECT_EQ(resumed.numberStarWon, 3);
    EXPECT_EQ(resumed.numberCorrectAnswers, 5);
    EXPECT_EQ(controller.properties.numberCorrectAnswers, 5);
}

// Index 3 is not the right position 0, so the first answer scores nothing however quick it was.
// The second starts a new streak and gets the bare 3406 for 800 ms; a streak bonus would have made
// it 3806.
TEST_F(QuizPresenterTest, ASavedWrongAnswerIsReplayedAsWrong) {
    QuizPresenter presenter(opponentsRound(), std::make_shared<PvPModel>(), false);
    presenter.handleResume(Value::list({Value::object({{"answerIndex", 3}, {"answerTime", 800}}),
                                        Value::object({{"answerIndex", 0}, {"answerTime", 800}})}));
    EXPECT_EQ(presenter.numberCorrectAnswers, 1);
    EXPECT_EQ(presenter.correctStreak, 1);
    EXPECT_EQ(presenter.currentScore, 3406);
}

TEST_F(QuizPresenterTest, APresenterOfACompletedRoundTakesTheStoredTotals) {
    std::vector<Value> questions;
    for (int i = 0; i < 5; ++i)
        questions.push_back(RoundData::question("q", RoundData::answer(1000, 0), RoundData::answer(2000, 0)));
    // The player created this round, so the first stored answers (1 s) are the player's and the
    // second ones (2 s) the opponent's. For the player that is 3277 + 3677 + 3677 + 4077 + 7354 =
    // 22062.
    QuizPresenter presenter(std::make_shared<Quiz>(RoundData::round("me", "completed", questions)),
                            std::make_shared<PvPModel>(), true);
    EXPECT_EQ(presenter.userQuizScore(), 22062);
    EXPECT_EQ(presenter.opponentQuizScore(), 2632 + 3032 + 3032 + 3432 + 6064);
    EXPECT_TRUE(presenter.isPreviousQuiz());
    EXPECT_FALSE(presenter.isQuizPlayable());
    // The running score grows with answers given through the presenter, and there were none; the
    // stored totals show only in the quiz scores.
    EXPECT_EQ(presenter.currentScore, 0);
}

TEST_F(QuizPresenterTest, WithoutTheOpponentsPlayItsSideStaysAtZero) {
    std::vector<Value> questions;
    for (int i = 0; i < 5; ++i) questions.push_back(RoundData::question("q"));
    QuizPresenter presenter(std::make_shared<Quiz>(RoundData::round("me", "init", questions)), std::make_shared<PvPModel>(),
                            false);
    EXPECT_TRUE(presenter.isQuizPlayable());
    EXPECT_FALSE(presenter.hasOpponentPlayed());
    for (int i = 0; i < 5; ++i) play(presenter, true);
    EXPECT_EQ(presenter.currentScore, 22062);
    EXPECT_EQ(presenter.currentOpponentScore, 0);
    EXPECT_EQ(presenter.opponentQuizScore(), 0);
    EXPECT_EQ(presenter.opponentCorrectStreak, 0);
    // A five-question round has indexes 0 to 4; one step outside at either end gives nullptr.
    EXPECT_EQ(presenter.getQuestionAt(5), nullptr);
    EXPECT_NE(presenter.getQuestionAt(4), nullptr);
    EXPECT_EQ(presenter.getQuestionAt(-1), nullptr);

    // Set by hand to show that a reset clears scores, stars, index and the controller's count but
    // leaves the resuming flag as it was.
    presenter.isQuizResuming = true;
    presenter.reset();
    EXPECT_EQ(presenter.currentScore, 0);
    EXPECT_EQ(presenter.userQuizScore(), 0);
    EXPECT_EQ(presenter.numberStarWon, 0);
    EXPECT_EQ(presenter.currentQuestionIndex, 0);
    EXPECT_EQ(controller.properties.numberCorrectAnswers, 0);
    EXPECT_TRUE(presenter.isQuizResuming);
}

TEST_F(QuizPresenterTest, WithoutAChallengeStatusTheOpponentsFactsAreNoneAndTheRequiredOnesLog) {
    QuizPresenter presenter(opponentsRound(), std::make_shared<PvPModel>(), false);
    EXPECT_EQ(presenter.pvpStatus(), nullptr);
    EXPECT_EQ(presenter.opponentName(), std::nullopt);
    EXPECT_EQ(presenter.opponentId(), std::nullopt);
    EXPECT_EQ(presenter.opponentFacebookId(), std::nullopt);
    EXPECT_EQ(presenter.opponentPicUrl(), std::nullopt);
    // The name, id, Facebook id and picture may be absent without an error, so the log is checked
    // before the calls that do write to it.
    EXPECT_EQ(errorLogs(), 0);
    EXPECT_EQ(presenter.pvpId(), std::nullopt);
    EXPECT_FALSE(presenter.isOpponentVIP());
    EXPECT_FALSE(presenter.isOpponentOnline());
    EXPECT_FALSE(presenter.hasVIPBoost());
    EXPECT_EQ(errorLogs(), 4) << "pvpId, isOpponentVIP, and both through hasVIPBoost and isOpponentOnline";
}

TEST_F(QuizPresenterTest, TheOpponentsFactsComeFromTheChallengeStatus) {
    // The loop's clock is in milliseconds and the VIP end date in seconds: this leaves one second
    // until 1500000001.
    loop().setEpochMs(1500000000 * 1000.0);
    test::FakeBotService bots({"bot"});
    // "opp" is on the PvP bot list but not on the plain one, so the two bot queries have to
    // differ.
    bots.pvpBotIds = {"opp"};
    test::FakeMasteryManager mastery;
    PvPModelPtr model = modelWithStatus(Value::object({{"aId", "me"}, {"bId", "opp"}, {"opponentName", "Pat"},
                                                       {"opponentFuid", "fb-opp"}, {"pvpId", "p1"},
                                                       {"opponentPicUrl", "https://pics.test/opp.png"},
                                                       {"opponentVipEndDate", 1500000001}, {"opponentOnline", true},
                                                       {"aGlobalScore", 0}, {"bGlobalScore", 0}}));
    QuizPresenter presenter(opponentsRound(), model, false);
    EXPECT_EQ(presenter.opponentName(), "Pat");
    EXPECT_EQ(presenter.opponentId(), "opp");
    EXPECT_EQ(presenter.opponentFacebookId(), "fb-opp");
    EXPECT_EQ(presenter.opponentPicUrl(), "https://pics.test/opp.png");
    EXPECT_EQ(presenter.pvpId(), "p1");
    EXPECT_TRUE(presenter.isOpponentVIP());
    EXPECT_TRUE(presenter.hasVIPBoost());
    EXPECT_TRUE(presenter.isOpponentOnline());
    EXPECT_FALSE(presenter.isOpponentBot());
    EXPECT_TRUE(presenter.isOpponentPvpBot());
    EXPECT_TRUE(presenter.getIsFirstChallenge());
    // The 1200 is the round's userLevel; the challenge status carries no such value.
    EXPECT_EQ(presenter.getUserMastery().getLevel(), 4) << "1200 xp";
    auto badge = std::make_shared<PartyBadge>("rock", 2, 10, 3);
    // The badge is written through to the model the presenter was given, so other holders of that
    // model see it too.
    presenter.setOpponentPartyBadge(badge);
    EXPECT_EQ(model->opponentPartyBadge, badge);
    // At the end date itself VIP is already over: the date has to lie strictly ahead of the clock.
    loop().setEpochMs(1500000001 * 1000.0);
    EXPECT_FALSE(presenter.isOpponentVIP());
}

}  // namespace
}  // namespace qx
