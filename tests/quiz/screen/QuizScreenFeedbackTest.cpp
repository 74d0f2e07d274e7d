/*
 * Plays quiz questions on a screen supplied by QuizRoundFixture and checks what follows an answer:
 * button states, sounds, haptics, scores, mastery notes, level-ups, the leader indicator and the
 * end of the round. A typical test calls start(), brings up a question, presses and releases a
 * button, then steps time with seconds() and counts the completion events. Waits are measured from
 * the release, not the press, so tests that need the exact moment keep now() right after it.
 * Checks often stand in pairs just before and just after a deadline, which makes the step lengths
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/QuizRoundFixture.h"
#include "server/IMasteryManager.h"

namespace qx {
namespace {

using test::QuizRoundFixture;

constexpr const char* COMPLETE = QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE;
constexpr const char* MASTERY = QuizStateEvent::QUIZ_USER_MASTERY_INCREASED;

// Adds the press, hold and release steps and the queries that the suites below share. It has no
// state of its own: everything is read from the fixture's screen, presenter and recorders.
class QuizScreenFeedbackTest : public QuizRoundFixture {
protected:
    // Shows question index and waits until its buttons rest.
    void ready(int index) {
        // The next question can already have come up by itself after a completion, and then it is
        // not shown a second time. Only the wait remains.
        if (screen->currentQuestionIndex != index || !screen->questionsStarted) showQuestion(index);
        seconds(0.5);
    }
    // Answers the current question right (or wrong), with the clip at fromMs at the press and
    // held for holdSeconds while the clip plays on.
    void answer(bool right, double holdSeconds = 0.2, int fromMs = 1000) {
        const int button = buttonOf(right);
        clip(screen->currentQuestionIndex)->position = fromMs;
        press(button);
        seconds(holdSeconds);
        // The clip is moved by hand to where it would stand after the hold, so press and release
        // see different positions: from 1000 ms and a hold of 0.2 s it goes to 1200.
        clip(screen->currentQuestionIndex)->position = fromMs + static_cast<int>(holdSeconds * 1000);
        release(button);
    }
    // A button for which the presenter has no state reads as -1, so a comparison with an expected
    // state fails instead of throwing.
    int state(int button) const {
        return screen->answerButtonPresenter->stateOf(buttons()[static_cast<std::size_t>(button)].get()).value_or(-1);
    }
    // Empty slots and animations without a clip count as not shown, so this can be asked before
    // any combo has played.
    bool anyComboShown() const {
        return std::any_of(screen->comboAnimations.begin(), screen->comboAnimations.end(),
                           [](const auto& c) { return c && c->clip() && c->clip()->visible(); });
    }
    // Adds up plays, not distinct sounds: one sound played twice gives 2. A total of 1 next to one
    // wrong-answer sound therefore proves that no praise was played with it.
    int feedbackSounds() const {
        int n = 0;
        for (const char* s : {SoundBundler::SoundGood, SoundBundler::SoundGreat, SoundBundler::SoundAwesome,
                              SoundBundler::SoundFantastic, SoundBundler::SoundLegendary, SoundBundler::SoundWrongAnswer})
            n += played(s);
        return n;
    }
};

TEST_F(QuizScreenFeedbackTest, AWrongAnswerShowsGreenRedAndTwoDimmedAndTheNextQuestionASecondAfterTheRelease) {
    start();
    ready(0);
    const int pick = buttonOf(false);
    press(pick);
    EXPECT_TRUE(screen->answerHeld);
    int right = 0, wrong = 0, done = 0;
    for (int i = 0; i < 4; ++i) {
        const int s = state(i);
        // Each comparison adds 0 or 1, so the three totals account for all four buttons only if
        // they come to 1, 1 and 2.
        right += s == AnswerButtonPresenter::BUTTON_STATE_RIGHT;
        wrong += s == AnswerButtonPresenter::BUTTON_STATE_WRONG;
        done += s == AnswerButtonPresenter::BUTTON_STATE_DONE;
    }
    EXPECT_EQ(right, 1);
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(done, 2);
    // The totals alone would also pass with the wrong state on another button; this ties it to the
    // one pressed.
    EXPECT_EQ(state(pick), AnswerButtonPresenter::BUTTON_STATE_WRONG);
    EXPECT_EQ(played(SoundBundler::SoundWrongAnswer), 1);
    EXPECT_EQ(capabilities->actions, std::vector<std::string>{"errorHaptic"});
    EXPECT_DOUBLE_EQ(screen->powerUpButton->alpha(), 0.1);
    seconds(0.25);
    EXPECT_EQ(screen->currentRecord->currentLabel(), "incorrect");

    release(pick);
    const double released = now();
    EXPECT_FALSE(screen->answerHeld);
    EXPECT_FALSE(screen->pieGraphic->visible());
    EXPECT_TRUE(screen->answerTimer->isStopped());
    EXPECT_FALSE(anyComboShown());
    // Brackets the one-second wait: nothing at 950 ms after the release, exactly one completion by
    // 1050 ms.
    seconds(0.95);
    EXPECT_EQ(count(COMPLETE), 0);
    seconds(0.1);
    ASSERT_EQ(count(COMPLETE), 1);
    EXPECT_NEAR(timeOf(COMPLETE), released + 1000, 20);
    EXPECT_TRUE(masteryNotes.empty());
    EXPECT_EQ(count(MASTERY), 0);
    EXPECT_EQ(feedbackSounds(), 1);
}

TEST_F(QuizScreenFeedbackTest, ARightAnswerPlaysItsComboCountsTheScoresAndWaitsOneAndAHalfSeconds) {
    start();
    ready(0);
    const int pick = buttonOf(true);
    press(pick);
    EXPECT_EQ(state(pick), AnswerButtonPresenter::BUTTON_STATE_RIGHT);
    EXPECT_EQ(played(SoundBundler::SoundGood), 1);
    EXPECT_EQ(capabilities->actions, std::vector<std::string>{"heavyHaptic"});
    // Half a second into the count the shown value must lie strictly between 0 and the final
    // score. The further 0.6 s makes 1.1 s, past the end of the count but still short of the
    // two-second hold that repeats the sound.
    seconds(0.5);
    const int halfway = screen->userScoreAnimator->value();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, presenter->currentScore) << "counting over 1 s";
    seconds(0.6);
    EXPECT_EQ(screen->userScoreAnimator->value(), presenter->currentScore);
    EXPECT_EQ(screen->opponentScoreAnimator->value(), presenter->currentOpponentScore);
    release(pick);
    const double released = now();
    const auto& combo = screen->comboAnimations[0];
    // Stops the test here if there is no clip, because the following lines dereference it.
    ASSERT_TRUE(combo->clip());
    EXPECT_TRUE(combo->clip()->visible());
    EXPECT_EQ(combo->clip()->parent(), screen.get());
    EXPECT_EQ(screen->getChildIndex(combo->clip()), screen->numChildren() - 1) << "on top";
    // Same bracket as for a wrong answer, around 1.5 s: none at 1450 ms after the release, one at
    // 1550 ms.
    seconds(1.45);
    EXPECT_EQ(count(COMPLETE), 0);
    seconds(0.1);
    EXPECT_EQ(count(COMPLETE), 1);
    EXPECT_NEAR(timeOf(COMPLETE), released + 1500, 20);
    seconds(0.1);
    EXPECT_FALSE(combo->clip()->visible()) << "the next question takes it away";
}

// The expected number covers both the sound and the haptic actions, as the two repeat together.
struct HoldCase {
    double seconds;
    int sounds;
};

class QuizScreenHoldTest : public QuizScreenFeedbackTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(QuizScreenHoldTest, ARightAnswerHeldLongerThanTwoSecondsPlaysItsSoundAgain) {
    start();
    ready(0);
    answer(true, GetParam().seconds);
    EXPECT_EQ(played(SoundBundler::SoundGood), GetParam().sounds);
    EXPECT_EQ(static_cast<int>(capabilities->actions.size()), GetParam().sounds);
}

// One hold on each side of the two-second limit: 1.5 s gives one sound, 2.5 s gives two.
INSTANTIATE_TEST_SUITE_P(Hold, QuizScreenHoldTest, ::testing::Values(HoldCase{1.5, 1}, HoldCase{2.5, 2}));

struct MasteryCase {
    const char* name;
    bool vip;
    int streak;
    int bonus;
    // The notes sent; -1: none.
    int notes;
};

class QuizScreenMasteryTest : public QuizScreenFeedbackTest, public ::testing::WithParamInterface<MasteryCase> {};

TEST_P(QuizScreenMasteryTest, TheStreakAndVipDecideTheNotesSent) {
    const MasteryCase& c = GetParam();
    mastery.bonusNotes = c.bonus;
    start({.userVip = c.vip});
    for (int q = 0; q < c.streak; ++q) {
        ready(q);
        answer(true);
        // Longer than the 1.5 s wait after a right answer, so the completion is out before the
        // next ready().
        seconds(1.6);
    }
    if (c.notes < 0) {
        EXPECT_TRUE(masteryNotes.empty());
    } else {
        ASSERT_FALSE(masteryNotes.empty());
        // Only the last entry is compared, since earlier answers of the streak can send notes too:
        // a VIP gets one for the first answer already.
        EXPECT_EQ(masteryNotes.back(), c.notes);
    }
}

// The bonus comes on top of the streak's own note: a streak of three sends 1, and with a bonus of
// 2 it sends 1 + 2 = 3. A streak of two without VIP sends nothing at all.
INSTANTIATE_TEST_SUITE_P(Notes, QuizScreenMasteryTest,
                         ::testing::Values(MasteryCase{"StreakTwo", false, 2, 0, -1},
                                           MasteryCase{"StreakThree", false, 3, 0, 1},
                                           MasteryCase{"StreakThreeWithBonus", false, 3, 2, 3},
                                           MasteryCase{"VipFirstAnswer", true, 1, 0, 1},
                                           MasteryCase{"VipStreakFour", true, 4, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// VIP makes the very first right answer send a note, and with this item one note is enough to set
// levelUpPending. After 2 s the usual 1.5 s wait is over without a completion; it must arrive
// within the next 3 s.
TEST_F(QuizScreenFeedbackTest, APredictedLevelUpHoldsTheNextQuestionUntilItsAnimationHasEnded) {
    mastery.item = MasteryItem(2, 99, 1, 2);
    start({.userVip = true});
    ready(0);
    answer(true);
    ASSERT_EQ(masteryNotes, std::vector<int>{1});
    EXPECT_TRUE(screen->levelUpPending);
    seconds(2);
    EXPECT_EQ(count(COMPLETE), 0) << "no next question after the wait";
    seconds(3);
    EXPECT_EQ(count(COMPLETE), 1) << "the level-up's end brings it";
    EXPECT_FALSE(screen->levelUpPending);
    EXPECT_EQ(screen->currentQuestionIndex, 1);
}

TEST_F(QuizScreenFeedbackTest, OnlyTheFirstLevelUpOfTheScreenHoldsTheNextQuestion) {
    mastery.item = MasteryItem(2, 99, 1, 2);
    start({.userVip = true});
    ready(0);
    answer(true);
    // Covers the whole first level-up, so the second answer starts with nothing pending and falls
    // back to the ordinary 1.5 s wait.
    seconds(5);
    ASSERT_EQ(count(COMPLETE), 1);
    ready(1);
    answer(true);
    EXPECT_FALSE(screen->levelUpPending) << "the animator plays one level-up per screen";
    seconds(1.6);
    EXPECT_EQ(count(COMPLETE), 2);
}

// The answer is the same as in the level-up tests; only the mastery item differs, and the
// completion keeps its normal time.
TEST_F(QuizScreenFeedbackTest, AtTheTopLevelNoLevelUpIsAwaited) {
    mastery.item = MasteryItem(5, 100, 0, 0);
    start({.userVip = true});
    ready(0);
    answer(true);
    EXPECT_FALSE(screen->levelUpPending);
    seconds(1.6);
    EXPECT_EQ(count(COMPLETE), 1);
}

TEST_F(QuizScreenFeedbackTest, GoingOnAfterALevelUpSendsTheCompletionAtOnce) {
    mastery.item = MasteryItem(2, 99, 1, 2);
    start({.userVip = true});
    autoNext = false;
    ready(0);
    answer(true);
    ASSERT_TRUE(screen->levelUpPending);
    // No time is stepped between this call and the check, so the completion has to go out within
    // the call itself.
    screen->goToNextQuestionAfterLevelUp();
    EXPECT_EQ(count(COMPLETE), 1);
    EXPECT_FALSE(screen->levelUpPending);
}

class QuizScreenEndOfRoundTest : public QuizScreenFeedbackTest {
protected:
    // Plays questions 0 to 4 with right answers.
    void playRound() {
        for (int q = 0; q < 5; ++q) {
            ready(q);
            answer(true);
            // No wait follows the fifth release, so a caller's clock starts exactly there.
            if (q < 4) seconds(1.6);
        }
    }
};

TEST_F(QuizScreenEndOfRoundTest, WithoutANewBestTheRoundCompletesFiveFramesAfterTheStripHasGone) {
    start();
    playRound();
    const double released = now();
    seconds(1.5);
    EXPECT_EQ(count(COMPLETE), 4);
    EXPECT_TRUE(screen->progressBarIndicator->visible());
    // Now 2.01 s after the release: 1.5 s of waiting and 0.5 s for the strip to leave are over,
    // but the five frames are not.
    seconds(0.51);
    EXPECT_FALSE(screen->progressBarIndicator->visible());
    for (const auto& b : buttons()) EXPECT_FALSE(b->visible());
    EXPECT_FALSE(screen->powerUpButton->visible());
    EXPECT_EQ(count(COMPLETE), 4);
    seconds(0.1);
    ASSERT_EQ(count(COMPLETE), 5);
    // Five frames at 60 per second are about 83 ms, which puts the completion near 1500 + 500 + 83
    // = 2083 ms after the release. The second argument keeps the search clear of the four earlier
    // completions.
    EXPECT_NEAR(timeOf(COMPLETE, released + 1), released + 1500 + 500 + 5 * 1000.0 / 60, 25);
    EXPECT_FALSE(screen->highScoreAnimator->panel());
}

TEST_F(QuizScreenEndOfRoundTest, ANewBestShowsThePanelAndCompletesAfterIt) {
    // A best of 10 is low enough for five right answers to beat it, which is what brings up the
    // panel.
    start({.bestWeeklyScore = 10});
    playRound();
    seconds(2.1);
    ASSERT_TRUE(screen->highScoreAnimator->panel());
    EXPECT_EQ(screen->highScoreAnimator->panel()->parent(), screen.get());
    auto score = screen->highScoreAnimator->panel()->getDescendantAs<TextField>("score");
    ASSERT_TRUE(score);
    // Looks for the last digit only, anywhere in the text, so the check holds however the number
    // is grouped.
    EXPECT_NE(score->text().find(std::to_string(presenter->currentScore % 10)), std::string::npos);
    EXPECT_EQ(count(COMPLETE), 4);
    seconds(2.1);
    EXPECT_EQ(count(COMPLETE), 4) << "the panel is still on";
    // The panel delays the end of the round: still four completions 4.2 s after the release, five
    // at 4.5 s.
    seconds(0.3);
    EXPECT_EQ(count(COMPLETE), 5);
}

// Matches by error id and ignores other entries, so a test can count one kind of failure in a log
// that holds several.
int errorsOf(const std::vector<test::RecordingClientLogSink::Entry>& entries, const ErrorType& type) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.errorId == type.id(); }));
}

TEST_F(QuizScreenEndOfRoundTest, FailuresWhileEndingTheRoundAreLoggedAndTheRoundStillCompletes) {
    start();
    for (int q = 0; q < 4; ++q) {
        ready(q);
        answer(true);
        seconds(1.6);
    }
    ready(4);
    answer(true);
    // The strip is gone when the round ends, and the presenter once it would have gone.
    const auto strip = screen->progressBarIndicator;
    // The local copy shares ownership, so the strip object stays alive and only the screen's
    // pointer becomes empty. Both resets come after the last release and before time moves on, so
    // the failures fall in the ending and not in the answer.
    screen->progressBarIndicator.reset();
    screen->presenter.reset();
    seconds(1.6);
    EXPECT_EQ(errorsOf(clientLogs.entries, ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_DISPLAY_COMPLETE), 1);
    EXPECT_EQ(errorsOf(clientLogs.entries, ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_ENDS_ANIMATION), 1);
    // The fifth completion is due by 1.7 s after the release, sooner than the roughly 2.08 s of an
    // undisturbed ending.
    seconds(0.1);
    EXPECT_EQ(count(COMPLETE), 5);
}

TEST_F(QuizScreenFeedbackTest, AMasteryFailureIsLoggedAndTheNextQuestionStillFollows) {
    start();
    for (int q = 0; q < 2; ++q) {
        ready(q);
        answer(true);
        seconds(1.6);
    }
    // Removed just before the third right answer in a row, the first at which a streak without VIP
    // sends notes.
    IMasteryManager::install(nullptr);
    ready(2);
    answer(true);
    EXPECT_EQ(errorsOf(clientLogs.entries, ErrorType::ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP), 1);
    EXPECT_FALSE(screen->levelUpPending);
    seconds(1.6);
    EXPECT_EQ(count(COMPLETE), 3);
}

// Each case gives the opponent's pick and the player's second answer; the first answer is always
// wrong. opponentLeads is the standing these should produce, and a tie counts as not leading.
struct LeaderCase {
    const char* name;
    int opponentPick;
    bool secondAnswerRight;
    bool opponentLeads;
};

class QuizScreenLeaderTest : public QuizScreenFeedbackTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(QuizScreenLeaderTest, TheIndicatorStandsAtTheLeftWhileTheOpponentLeadsElseInTheMiddle) {
    const LeaderCase& c = GetParam();
    start({.opponentPick = c.opponentPick});
    ready(0);
    answer(false);
    EXPECT_EQ(screen->leaderIndicator->x(), 0) << "unmoved after the first question";
    seconds(1.1);
    ready(1);
    answer(c.secondAnswerRight);
    // Confirms that the scores really stand as the case says before the indicator is judged by
    // them.
    ASSERT_EQ(presenter->currentOpponentScore > presenter->currentScore, c.opponentLeads);
    EXPECT_EQ(screen->leaderIndicator->x(), c.opponentLeads ? 0 : UIUtils::stageWidth() / 2.0);
    EXPECT_NEAR(screen->leaderIndicator->width(), UIUtils::stageWidth() / 2.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Standing, QuizScreenLeaderTest,
                         ::testing::Values(LeaderCase{"OpponentLeads", 0, false, true},
                                           LeaderCase{"PlayerLeads", 1, true, false},
                                           LeaderCase{"Tied", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeviceCase {
    const char* name;
    const char* device;
    bool landscape;
};

// A whole round played by touches on the stage of each device, in each orientation it has.
class QuizScreenRoundOnDeviceTest : public QuizRoundFixture, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // GetParam() is static, so it can already be used to choose the base fixture's device. For
    // landscape the swapped profile, the stage and the UIUtils sizes must all agree, and the scale
    // ratios are computed last, once the new sizes are set: 768 by 1024 would become 1024 by 768.
    QuizScreenRoundOnDeviceTest() : QuizRoundFixture(GetParam().device) {
        if (!GetParam().landscape) return;
        DeviceProfile p = DeviceProfile::current();
        std::swap(p.screenWidth, p.screenHeight);
        turned = std::make_unique<DeviceProfileScope>(p);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::computeScaleRatios();
    }
    // Being a member of the derived class, this scope is destroyed before the base fixture is, and
    // it stays empty for portrait cases.
    std::unique_ptr<DeviceProfileScope> turned;
};

TEST_P(QuizScreenRoundOnDeviceTest, FiveAnswersByTouchEndTheRoundWithEveryRecordShowingItsResult) {
    start();
    for (int q = 0; q < 5; ++q) {
        // Only the first question is shown by hand; the later ones must come up by themselves,
        // which the index check below relies on.
        if (q == 0) showQuestion(0);
        seconds(0.5);
        ASSERT_EQ(screen->currentQuestionIndex, q);
        const bool right = q % 2 == 0;
        const int button = buttonOf(right);
        press(button);
        // Shows that the touch really reached a button on this device's layout; a miss stops the
        // round here, not at some later count.
        ASSERT_EQ(count(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START), q + 1) << "question " << q;
        seconds(0.3);
        release(button);
        ASSERT_EQ(count(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END), q + 1) << "question " << q;
        // The full wait after the release, 1.5 s for right and 1.0 s for wrong; the 0.5 s at the
        // top of the loop then lets the next question settle.
        seconds(right ? 1.5 : 1.0);
    }
    // With the 1.5 s above this makes 2.1 s after the last release, just past the 2083 ms a round
    // takes to end.
    seconds(0.6);
    ASSERT_EQ(count(COMPLETE), 5);
    for (int i = 0; i < 5; ++i) {
        auto record = screen->progressBarIndicator->getDescendantAs<MovieClip>("record" + std::to_string(i));
        const std::string label = record->currentLabel();
        // Even questions were answered right and odd ones wrong, so records 0 and 2 read
        // "correct", 1 and 3 "incorrect", and the last one "correctTime".
        EXPECT_EQ(label, i % 2 == 0 ? (i == 4 ? "correctTime" : "correct") : "incorrect") << "record" << i;
    }
    for (const auto& b : buttons()) EXPECT_FALSE(b->visible());
    // Other log entries are allowed; only these five error types make the round fail, and the
    // entry's message is printed with it.
    for (const auto& e : clientLogs.entries) {
        for (const ErrorType* type : {&ErrorType::ERROR_GAME_STATE_GENERAL, &ErrorType::ERROR_VIEW_STATE_GENERAL,
                                      &ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_DISPLAY_COMPLETE,
                                      &ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_ENDS_ANIMATION,
                                      &ErrorType::ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP})
            EXPECT_NE(e.errorId, type->id()) << e.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, QuizScreenRoundOnDeviceTest,
                         ::testing::Values(DeviceCase{"Phone", "iphone", false}, DeviceCase{"TabletPortrait", "ipad", false},
                                           DeviceCase{"TabletLandscape", "ipad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
