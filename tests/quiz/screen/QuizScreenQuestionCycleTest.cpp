/*
 * Plays questions on a quiz screen against the loop's clock and checks when touches are taken, how
 * the timer, records, power-up and opponent's picture behave, and that a resumed round looks like
 * a played one. Most tests call start(), put up a question with showQuestion() and move time with
 * seconds(), then count the events sent with count() or date them with timeOf(). The waits add up,
 * so a check's place in the sequence fixes the moment it describes, and changing one wait shifts
 * the later checks of that test. Time spent holding an answer counts as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/QuizRoundFixture.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

using test::QuizRoundFixture;

constexpr const char* START = QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START;
constexpr const char* END = QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END;
constexpr const char* QUIZ_SCREEN_QUESTION_CYCLE_COMPLETE = QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE;
constexpr const char* PLAYING = QuizStateEvent::QUIZ_SONG_PLAY_STARTED;

class QuizScreenQuestionCycleTest : public QuizRoundFixture {
protected:
    MovieClipPtr record(int i) const { return screen->progressBarIndicator->getDescendantAs<MovieClip>("record" + std::to_string(i)); }

    // Answers the current question on that button, held for holdSeconds.
    void answer(int button, double holdSeconds = 0.1) {
        // The hold moves the clock too: with the default, the release comes 100 ms after the
        // press, and delays that run from the release start there.
        press(button);
        seconds(holdSeconds);
        release(button);
    }
};

TEST_F(QuizScreenQuestionCycleTest, AnswersAreTakenOnlyOnceTheButtonsRestAndTheClipPlays) {
    start();
    const double shown = now();
    showQuestion(0);
    seconds(0.1);
    // Compared exactly, since the clock has moved just 100 ms since shown was read.
    EXPECT_EQ(timeOf(PLAYING), shown + 100) << "the first clip starts 0.1 s after the question";
    // Counted rather than searched for, so a second start of the same clip would fail too.
    EXPECT_EQ(std::count(clip(0)->calls.begin(), clip(0)->calls.end(), "play:0"), 1);
    seconds(0.4);
    std::array<Point, 4> rest{};
    // Read half a second after the question, with the buttons at rest, as the reference for where
    // the next slide-in has to end.
    for (std::size_t i = 0; i < 4; ++i) rest[i] = {buttons()[i]->x(), buttons()[i]->y()};
    answer(buttonOf(false));
    ASSERT_EQ(count(START), 1);
    ASSERT_EQ(count(END), 1);

    // A wrong answer: the next question 1.0 s after the release.
    const double released = now();
    // The two waits close in on the one second: nothing may be sent by 950 ms, and the event must
    // be there by 1050 ms. The tolerance of 20 ms covers one frame at 60 a second, about 16.7 ms.
    seconds(0.95);
    EXPECT_EQ(count(QUIZ_SCREEN_QUESTION_CYCLE_COMPLETE), 0);
    seconds(0.1);
    ASSERT_EQ(count(QUIZ_SCREEN_QUESTION_CYCLE_COMPLETE), 1);
    EXPECT_NEAR(timeOf(QUIZ_SCREEN_QUESTION_CYCLE_COMPLETE), released + 1000, 20);
    const double second = timeOf(QUIZ_SCREEN_QUESTION_CYCLE_COMPLETE);

    // During the slide-in nothing is taken.
    seconds(0.3);
    EXPECT_NE(buttons()[3]->x(), rest[3].x) << "the last button is still moving in";
    answer(buttonOf(true));
    // Still the one start from the first question: this press fell into the slide-in and was
    // dropped.
    EXPECT_EQ(count(START), 1);
    // The second argument starts the search at this question, so the first question's start of
    // play is not found instead.
    EXPECT_NEAR(timeOf(PLAYING, second), second + 100, 20) << "the next clip starts 0.1 s after the question";

    // 0.5 s after the question every button rests where it was and the first touch is taken.
    seconds(0.21);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(buttons()[i]->x(), rest[i].x, 0.01) << "button " << i;
        EXPECT_NEAR(buttons()[i]->y(), rest[i].y, 0.01) << "button " << i;
    }
    answer(buttonOf(true));
    EXPECT_EQ(count(START), 2);
}

TEST_F(QuizScreenQuestionCycleTest, ASecondTouchWhileAnAnswerIsHeldAndAReleaseWithoutOneSendNothing) {
    start();
    showQuestion(0);
    seconds(0.5);
    screen->onCurrentQuestionLongClickEnd();
    EXPECT_EQ(count(END), 0) << "no answer held";
    press(buttonOf(true));
    const auto held = screen->lastAnswer;
    // The handler is called directly with another button, as for a second finger put down while
    // the first still holds its answer.
    screen->onAnswerButtonDown(buttons()[static_cast<std::size_t>(buttonOf(false))].get());
    EXPECT_EQ(count(START), 1);
    EXPECT_EQ(screen->lastAnswer, held);

    // Sliding the finger off the held answer is its release.
    stage->pointerMove({2, 2});
    EXPECT_EQ(count(END), 1);
    EXPECT_FALSE(screen->answerHeld);
    // Lifting the finger after it has slid off must not end the same answer again, so the count
    // stays at 1.
    stage->pointerUp({2, 2});
    EXPECT_EQ(count(END), 1);
}

// Only the two flags go into the round; windowSeconds is the length expected to follow from them.
struct TimerCase {
    const char* name;
    bool userVip;
    bool opponentVip;
    double windowSeconds;
};

class QuizScreenAnswerTimerTest : public QuizScreenQuestionCycleTest,
                                  public ::testing::WithParamInterface<TimerCase> {};

TEST_P(QuizScreenAnswerTimerTest, ThePieEmptiesOverTheWindowAndThePromptReplacesTheStrip) {
    const TimerCase& c = GetParam();
    start({.userVip = c.userVip, .opponentVip = c.opponentVip});
    showQuestion(0);
    EXPECT_EQ(screen->pieGraphic->progress(), 1);
    EXPECT_EQ(screen->pieGraphic->parent(), screen->currentRecord.get());
    // The timer starts when the buttons have risen, by 0.5 s.
    seconds(0.5);
    ASSERT_TRUE(screen->answerTimer);
    seconds(c.windowSeconds / 2);
    // The expected value allows the pie a lag of a quarter second. For a window of 10 s it is 0.5
    // - 0.025 = 0.475, for 15 s about 0.483, each within 0.06.
    EXPECT_NEAR(screen->pieGraphic->progress(), 0.5 - 0.25 / c.windowSeconds, 0.06);
    // Stops 0.6 s short of the window's end, and the next wait goes 0.2 s past it. With a window
    // of 10 s, the prompt must be absent at 9.4 s and present at 10.2 s.
    seconds(c.windowSeconds / 2 - 0.6);
    EXPECT_FALSE(screen->pickAnAnswerShown);
    seconds(0.8);
    ASSERT_TRUE(screen->pickAnAnswerShown);
    ASSERT_TRUE(screen->pickAnAnswerPrompt);
    EXPECT_EQ(screen->pickAnAnswerPrompt->parent(), screen.get());
    EXPECT_FALSE(screen->progressBarIndicator->visible());
    seconds(0.35);
    EXPECT_EQ(screen->pickAnAnswerPrompt->alpha(), 1);
    auto text = screen->pickAnAnswerPrompt->getDescendantAs<TextField>("textfield");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "PICK_AN_ANSWER") << "the fake translations answer with the key";

    // The release takes it away and brings the strip back.
    answer(buttonOf(true));
    seconds(0.3);
    EXPECT_FALSE(screen->pickAnAnswerShown);
    EXPECT_EQ(screen->pickAnAnswerPrompt->parent(), nullptr);
    EXPECT_TRUE(screen->progressBarIndicator->visible());
    EXPECT_EQ(screen->progressBarIndicator->alpha(), 1);
}

// A VIP on either side is expected to lengthen the window from 10 s to 15 s. The lambda names each
// case by its name field, which googletest requires to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Vip, QuizScreenAnswerTimerTest,
                         ::testing::Values(TimerCase{"NoVip", false, false, 10}, TimerCase{"UserVip", true, false, 15},
                                           TimerCase{"OpponentVip", false, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizScreenQuestionCycleTest, NoPromptWhenTheTimeRunsOutWhileAnAnswerIsHeld) {
    start();
    showQuestion(0);
    seconds(0.5);
    // Without a VIP the window is 10 s. The press comes 8 s into it, the fill is first read at 9
    // s, and the last wait ends at 11 s, after the time has run out with the answer still held.
    seconds(8);
    const int right = buttonOf(true);
    press(right);
    seconds(1);
    auto fill = buttons()[static_cast<std::size_t>(right)]->getChildByName("progressBackground");
    ASSERT_TRUE(fill);
    const double width = fill->width();
    EXPECT_GT(width, 0) << "the held answer's fill follows the timer";
    seconds(2);
    EXPECT_FALSE(screen->pickAnAnswerShown);
    EXPECT_GT(fill->width(), width);
    EXPECT_TRUE(screen->answerTimer->isStopped());
    // Letting go after the end must not bring up the prompt that was held back.
    release(right);
    EXPECT_FALSE(screen->pickAnAnswerShown);
}

TEST_F(QuizScreenQuestionCycleTest, TheOpponentsPictureGoesOnTheButtonOfItsPick) {
    start();
    showQuestion(0);
    seconds(0.5);
    screen->showOpponentAnswer(true);
    auto photo = screen->opponentProfilePhoto;
    ASSERT_TRUE(photo);
    const int pick = buttonOf(true);  // the opponent answered the right song
    EXPECT_EQ(photo->parent(), buttons()[static_cast<std::size_t>(pick)].get());
    EXPECT_EQ(photo->x(), QuizScreen::FIRST_PICTURE_X);
    EXPECT_EQ(photo->y(), QuizScreen::FIRST_PICTURE_Y);

    // The next question takes it off as its button comes back in.
    answer(buttonOf(true));
    // The next question follows a right answer within about 1.6 s of the release; the rest of the
    // wait covers the half second in which the buttons come in.
    seconds(2.1);
    EXPECT_NE(photo->parent(), buttons()[static_cast<std::size_t>(pick)].get());
}

TEST_F(QuizScreenQuestionCycleTest, TheOpponentsPickAfterCleanUpOrWithoutAPictureIsOnlyLogged) {
    start();
    showQuestion(0);
    screen->opponentProfilePhoto.reset();
    screen->showOpponentAnswer(true);
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, ErrorType::ERROR_VIEW_STATE_GENERAL.id());
    EXPECT_EQ(clientLogs.entries.back().message, "QuizScreen.showOpponentAnswer: opponentProfilePhoto is null");
    // Without the helper, the next call has to stop at a different check from the one the missing
    // picture reached.
    screen->answerButtonsHelper.reset();
    Logger::init(std::nullopt, LogLevel::DEBUG);
    // Counted after the logger has been set up again, so that the difference of one belongs to the
    // call below alone.
    const auto before = clientLogs.entries.size();
    screen->showOpponentAnswer(false);
    ASSERT_EQ(clientLogs.entries.size(), before + 1);
    EXPECT_NE(clientLogs.entries.back().message.find("answerButtonsHelper is null, possible deeplink execution"),
              std::string::npos);
}

TEST_F(QuizScreenQuestionCycleTest, APowerUpDimsExactlyTwoWrongAnswersAndEachSurvivesAboutAThird) {
    start();
    showQuestion(0);
    seconds(0.5);
    std::map<int, int> survived;
    constexpr int ROUNDS = 900;
    for (int n = 0; n < ROUNDS; ++n) {
        // Each turn deals the same question afresh, so the power-up starts from four answers that
        // are all still in, and the tallies of the turns can be added up in one map.
        screen->answerButtonsHelper->setupForQuestion(*presenter->getQuestionAt(0), 54);
        screen->renderButtonsForQuestion();
        screen->usePowerUp();
        int dimmed = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& a = screen->answerButtonsHelper->answers()[i];
            const bool out = screen->answerButtonPresenter->stateOf(buttons()[i].get()) ==
                             AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER;
            if (out) {
                ++dimmed;
                EXPECT_FALSE(a->isCorrect);
                EXPECT_FALSE(buttons()[i]->mouseEnabled());
                EXPECT_EQ(buttons()[i]->alpha(), AnswerButtonPresenter::DIMMED_ALPHA);
            } else {
                EXPECT_TRUE(buttons()[i]->mouseEnabled());
                // Tallied by the answer's index, not by its button, so the count follows the song
                // wherever it is dealt.
                if (!a->isCorrect) ++survived[a->index];
            }
        }
        ASSERT_EQ(dimmed, 2) << "question " << n;
    }
    ASSERT_EQ(survived.size(), 3u);
    // One of three wrong answers is left each time, so 900 rounds give 300 for each song, with 60
    // allowed either way. A fair choice has a standard deviation of about 14, so a chance failure
    // is very unlikely.
    for (const auto& [song, times] : survived) EXPECT_NEAR(times, ROUNDS / 3, ROUNDS / 15) << "song " << song;
    EXPECT_EQ(played(SoundBundler::QX2_BoostUse), ROUNDS);
    EXPECT_FALSE(screen->powerUpButton->mouseEnabled()) << "until the next question";
}

TEST_F(QuizScreenQuestionCycleTest, APowerUpUsedWhileTheButtonsComeInKeepsItsAnswersOut) {
    start();
    showQuestion(0);
    seconds(0.5);
    answer(buttonOf(false));
    // A wrong answer brings the next question one second after the release, so the power-up 0.15 s
    // later falls in the middle of the slide-in. The wait after it ends at 0.55 s, when the
    // buttons are at rest.
    seconds(1.0);
    ASSERT_EQ(screen->currentQuestionIndex, 1);
    seconds(0.15);
    screen->usePowerUp();
    seconds(0.4);
    int out = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // A button rendered for the question after the power-up keeps the removed look.
        if (buttons()[i]->alpha() != AnswerButtonPresenter::DIMMED_ALPHA) {
            EXPECT_TRUE(buttons()[i]->mouseEnabled()) << "button " << i;
            continue;
        }
        ++out;
        EXPECT_FALSE(screen->answerButtonsHelper->answers()[i]->isCorrect);
        EXPECT_FALSE(buttons()[i]->mouseEnabled()) << "button " << i;
        press(static_cast<int>(i));
        release(static_cast<int>(i));
    }
    EXPECT_EQ(out, 2);
    // The one start is the first question's answer; the presses in the loop added none.
    EXPECT_EQ(count(START), 1) << "a removed answer takes no touch";
}

TEST_F(QuizScreenQuestionCycleTest, ButtonsAreDrawnFromTheirBitmapsWhileTheyMoveOrRestUnchanged) {
    auto cached = [this] {
        int n = 0;
        // A bool adds 0 or 1, so the sum is the number of buttons drawn from a bitmap.
        for (const auto& b : buttons()) n += b->cacheAsBitmap();
        return n;
    };
    start();
    showQuestion(0);
    seconds(0.5);
    press(buttonOf(true));
    EXPECT_EQ(cached(), 0) << "the judged look changes";
    release(buttonOf(true));
    EXPECT_EQ(cached(), 0);
    // The extra millisecond keeps rounding from leaving the clock just short of the second frame.
    seconds(2.0 / 60 + 0.001);
    EXPECT_EQ(cached(), 4) << "two frames after the release";
    seconds(1.5);
    ASSERT_EQ(screen->currentQuestionIndex, 1);
    seconds(0.2);
    EXPECT_EQ(cached(), 4) << "while they slide";
    seconds(0.3);
    EXPECT_EQ(cached(), 4) << "at rest with the new answers";
}

TEST_F(QuizScreenQuestionCycleTest, TheCurrentRecordGrowsSpinsAndTheStripShiftsAsTheTableSays) {
    start();
    std::array<double, 5> home{};
    // The places before the first question are the base that the shifts below are added to.
    for (int i = 0; i < 5; ++i) home[static_cast<std::size_t>(i)] = record(i)->x();
    showQuestion(0);
    EXPECT_EQ(screen->currentRecord, record(0));
    EXPECT_DOUBLE_EQ(record(0)->scaleX(), QuizScreen::RECORD_SCALE_CURRENT);
    seconds(0.15);
    EXPECT_NEAR(record(0)->scaleX(), QuizScreen::RECORD_SCALE_GROWN, 0.01);
    EXPECT_NEAR(record(0)->x(), QuizScreen::RECORD_STRIP_MIDDLE_X - 102, 0.01);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(record(i)->x(), home[static_cast<std::size_t>(i)] + 14, 0.01);
    seconds(0.1);
    EXPECT_NEAR(record(0)->scaleX(), QuizScreen::RECORD_SCALE_CURRENT, 0.01);
    auto disc = record(0)->getChildByName("disc");
    ASSERT_TRUE(disc);
    const double turned = disc->rotation();
    seconds(0.25);
    // A quarter second at 360 degrees a second is 90. Adding 360 before fmod covers a rotation
    // that wraps in between: from 170 to -100 the difference is -270, which becomes 90.
    EXPECT_NEAR(std::fmod(disc->rotation() - turned + 360, 360), 90, 8) << "360 degrees a second";

    // A right answer turns it over with its time; the next question shrinks it to "correct".
    clip(0)->position = 2000;
    answer(buttonOf(true));
    seconds(0.25);
    EXPECT_EQ(record(0)->currentLabel(), "correctTime");
    const std::string time = record(0)->getDescendantAs<TextField>("score")->text();
    EXPECT_EQ(time, QuizScreen::formatAnswerTime(screen->lastAnswer->time));
    const double still = disc->rotation();
    seconds(0.5);
    EXPECT_EQ(disc->rotation(), still) << "a turned record stops spinning";
    seconds(1.5);
    EXPECT_EQ(screen->currentQuestionIndex, 1);
    EXPECT_EQ(record(0)->currentLabel(), "correct");
    EXPECT_EQ(record(0)->getDescendantAs<TextField>("score")->text(), time);
    EXPECT_DOUBLE_EQ(record(0)->scaleX(), QuizScreen::RECORD_SCALE_DONE);
    EXPECT_EQ(screen->currentRecord, record(1));
    // The shifts add up over the questions. The first record now stands 102 + 8 = 110 left of the
    // strip's middle, and the second went 14 right and then 13 left, one unit right of where it
    // began.
    EXPECT_NEAR(record(0)->x(), QuizScreen::RECORD_STRIP_MIDDLE_X - 102 - 8, 0.01);
    EXPECT_NEAR(record(1)->x(), home[1] + 14 - 13, 0.01);
}

TEST(QuizScreenAnswerTime, IsWrittenAsEveryScreenWritesItInSecondsWithOneDecimal) {
    TranslationManager::instance().init();
    // The cases include a whole second, which keeps its ".0", and times below one second, which
    // keep the leading zero.
    const std::pair<int, const char*> cases[] = {{3400, "3.4s"}, {3000, "3.0s"}, {0, "0.0s"}, {12300, "12.3s"}, {900, "0.9s"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(QuizScreen::formatAnswerTime(ms), text) << ms;
        EXPECT_EQ(QuizScreen::formatAnswerTime(ms), UIUtils::formatAnswerTime(ms)) << ms;
    }
}

TEST_F(QuizScreenQuestionCycleTest, ARoundResumedAtTheThirdQuestionShowsTheEarlierRecordsAsAPlayedRoundDoes) {
    // Played through: a right answer, then a wrong one.
    start();
    showQuestion(0);
    seconds(0.5);
    seconds(1.5);
    answer(buttonOf(true));
    // Waits after a release have to outlast the step to the next question: 1.6 s after the right
    // answer here, 1.1 s after the wrong one, whose step is due at 1.0 s.
    seconds(1.6);
    seconds(0.5);
    answer(buttonOf(false));
    seconds(1.1);
    seconds(1);
    ASSERT_EQ(screen->currentQuestionIndex, 2);
    struct Look {
        std::string label;
        std::string score;
        double x;
        double scale;
    };
    auto looks = [this] {
        std::array<Look, 5> out;
        for (int i = 0; i < 5; ++i) {
            auto r = record(i);
            auto field = r->getDescendantAs<TextField>("score");
            // A record whose current frame has no score field is noted with an empty text instead
            // of being dereferenced.
            out[static_cast<std::size_t>(i)] = {r->currentLabel(), field ? field->text() : "", r->x(), r->scaleX()};
        }
        return out;
    };
    // Taken about a second into the third question, as the resumed round's looks are further down,
    // so that in both the records have finished moving.
    const auto played = looks();
    const int firstTime = presenter->getQuestionAt(0)->getUserAnswerTime();
    // Each pair is the answer's position and its time. They are read out now, before the first
    // round is taken down and start() sets up the second.
    const std::vector<std::pair<int, int>> answers = {
        {presenter->getQuestionAt(0)->getUserAnswerPosition(), firstTime},
        {presenter->getQuestionAt(1)->getUserAnswerPosition(), presenter->getQuestionAt(1)->getUserAnswerTime()}};
    const int playedScore = presenter->currentScore;
    const int playedOpponent = presenter->currentOpponentScore;
    // The first round is taken down completely before the second starts: the screen ends its own
    // work, leaves the stage and is cleaned by the initializer, which still needs it, and only
    // then is the pointer dropped.
    screen->cleanup();
    screen->releaseQuestionCycle();
    UIUtils::removeFromParent(screen);
    initializer.cleanUp();
    screen.reset();

    // Resumed with the same answers.
    QuizRoundFixture::Options resumed;
    resumed.savedAnswers = answers;
    start(resumed);
    // Two saved answers mean that questions 0 and 1 are done, so the round goes on at index 2.
    ASSERT_EQ(presenter->currentQuestionIndex, 2);
    ASSERT_EQ(presenter->currentScore, playedScore);
    showQuestion(2);
    seconds(1);
    const auto again = looks();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again[i].label, played[i].label) << "record" << i;
        EXPECT_NEAR(again[i].x, played[i].x, 0.01) << "record" << i;
        EXPECT_NEAR(again[i].scale, played[i].scale, 0.01) << "record" << i;
    }
    EXPECT_EQ(again[0].label, "correct");
    EXPECT_EQ(again[1].label, "incorrect");
    EXPECT_EQ(again[0].score, QuizScreen::formatAnswerTime(firstTime));
    // The records still to be answered are compared by place alone.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_NEAR(again[i].x, played[i].x, 0.01) << "record" << i;
    EXPECT_EQ(screen->userScoreAnimator->value(), playedScore) << "shown at once";
    EXPECT_EQ(screen->opponentScoreAnimator->value(), playedOpponent);
}

}  // namespace
}  // namespace qx
