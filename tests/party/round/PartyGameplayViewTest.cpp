/*
 * Drives a PartyGameplayView through simulated mouse events and simulated time, and checks the
 * answers it commits along with its buttons, sounds and animations. A test usually binds a
 * playthrough with start, shows a question and adds the press handlers with open, then sets the
 * clock with updateElapsedTime before it sends a press and a release. Committed answers and
 * remove-two taps come back through callbacks into fixture members. The order matters, because a
 * press is stamped with the last elapsed time the view was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "party/logic/ScoreController.h"
#include "party/round/MeProgressView.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/ProgressBarView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

class PartyGameplayViewTest : public test::RoundViewsFixture {
protected:
    // The gameplay view must exist before the portrait, which is built with its topY. The view
    // gets the portrait as a raw pointer, so the fixture keeps ownership. Both callbacks capture
    // this and write into fixture members, which is how a test sees what was dispatched.
    PartyGameplayViewTest() {
        clip = ClipLibrary::instance().create("PartyQuizGameplay");
        root->addChild(clip);
        view = std::make_unique<PartyGameplayView>(clip);
        meClip = ClipLibrary::instance().create("PartyQuizMyPortrait");
        root->addChild(meClip);
        me = std::make_unique<MeProgressView>(meClip, view->topY());
        view->meView = me.get();
        view->onAnswerButtonClicked().add([this](const PartyAnswer& a) { answers.push_back(a); });
        view->onRemoveTwoClicked().add([this] { ++removeTwoTaps; });
    }

    // Binds a new playthrough to the same view, so a looping test can call it once per pass. It
    // leaves answers, removeTwoTaps and the recorded sounds as they are; a test that counts per
    // pass has to clear them itself.
    void start(std::vector<std::string> mods = {}, bool removeTwo = true) {
        play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000, 95)}}, std::move(mods)));
        view->setPlaythrough(play);
        view->setRemoveTwoEnabled(removeTwo);
    }
    // Shows a question and opens it for presses.
    void open(const PartyQuestionPtr& q, int index) {
        auto shown = view->showNextQuestion(q, index);
        seconds(1);
        // ASSERT_TRUE returns from this helper only. If the entrance has not completed after one
        // second, the handlers are not added, but the calling test still carries on.
        ASSERT_TRUE(shown->isComplete());
        view->addMouseHandlers();
    }
    int indexOfRight() const { return view->correctIndex(); }
    // Gives 0 unless the right choice sits there, and then 1, so the result always differs from
    // indexOfRight.
    int aWrongIndex() const { return indexOfRight() == 0 ? 1 : 0; }
    DisplayObjectPtr button(int i) const { return view->answerButton(i); }
    std::vector<std::string> actions() const { return fakes.deviceCapabilities->actions; }

    MovieClipPtr clip;
    std::unique_ptr<PartyGameplayView> view;
    MovieClipPtr meClip;
    std::unique_ptr<MeProgressView> me;
    PartyQuizPlaythroughPtr play;
    std::vector<PartyAnswer> answers;
    int removeTwoTaps = 0;
};

// Four choices have 4! = 24 orders, so 2400 runs should give about 100 of each. The tolerance of
// 40 accepts 60 to 140, roughly four standard deviations, and the seed is fixed for the whole
// test.
TEST_F(PartyGameplayViewTest, EveryOrderOfChoicesComesOutAboutEquallyAndTheRightOneIsTracked) {
    RandomScope seeded(82);
    start();
    const PartyQuestionPtr q = question(1, {"a", "b", "c"});
    std::map<std::string, int> orders;
    constexpr int RUNS = 2400;
    for (int run = 0; run < RUNS; ++run) {
        view->showNextQuestion(q, 0);
        std::string order;
        // The first letters T, a, b and c are distinct, so four characters such as "Tabc" identify
        // an order.
        for (const PartyChoice& c : view->choices()) order += c.label().substr(0, 1);
        ++orders[order];
        // This has to stop the test, since the next lines cast the index to an unsigned type and
        // -1 would become a huge subscript.
        ASSERT_GE(view->correctIndex(), 0);
        EXPECT_TRUE(view->choices()[static_cast<std::size_t>(view->correctIndex())].isRight());
        EXPECT_EQ(view->choices()[static_cast<std::size_t>(view->correctIndex())].label(), "Title 1");
    }
    EXPECT_EQ(orders.size(), 24u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, RUNS / 24, 40) << order;
}

// One empty label among the wrong choices blanks all four buttons, the right one included, and
// leaves no correct index. The question can still be answered, but only wrongly.
TEST_F(PartyGameplayViewTest, AnEmptyLabelGivesFourBlankButtonsAndEveryPressIsWrong) {
    start();
    open(question(1, {"a", "", "c"}), 0);
    EXPECT_EQ(view->correctIndex(), -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->answerButton(i)->getDescendantAs<TextField>("text")->text(), "") << i;
    view->updateElapsedTime(1000);
    mouse(button(2), MouseEvent::MOUSE_DOWN);
    // This tick comes 2000 ms after the press, far beyond the 200 ms after which a fill would
    // start, so a hidden background means that no fill runs at all.
    view->updateElapsedTime(3000);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(view->answerButton(i)->getDescendantAs<DisplayObject>("progressBackground")->visible()) << i;
    mouse(button(2), MouseEvent::MOUSE_UP);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].isRight());
}

// The limit counts the label's own characters: 54 pass unchanged, while 55 become the first 54
// plus three dots, 57 in all. The choices are shuffled, so both texts are looked for across all
// the buttons.
TEST_F(PartyGameplayViewTest, ALabelOf54IsWholeAndOneOf55IsCut) {
    start();
    const std::string fiftyFour(54, 'x');
    open(question(1, {fiftyFour, fiftyFour + "y", "c"}), 0);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(view->answerButton(i)->getDescendantAs<TextField>("text")->text());
    EXPECT_NE(std::find(shown.begin(), shown.end(), fiftyFour), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), fiftyFour + "..."), shown.end());
}

// The press stamps the last tick's time, reveals the colours, and each way of letting go
// commits it once.
TEST_F(PartyGameplayViewTest, ThePressStampsTheTimeAndEachReleaseCommitsOnce) {
    for (const char* release : {MouseEvent::MOUSE_UP, MouseEvent::RELEASE_OUTSIDE, MouseEvent::MOUSE_OUT}) {
        SCOPED_TRACE(release);
        // The three passes share one view and one answers list, so the list is emptied for the
        // count of one below to hold in each pass.
        answers.clear();
        start();
        open(question(1), 0);
        view->updateElapsedTime(1250);
        mouse(button(indexOfRight()), MouseEvent::MOUSE_DOWN);
        EXPECT_TRUE(view->powerupClicksSuppressed());
        EXPECT_EQ(view->presenter().stateOf(button(indexOfRight()).get()), AnswerButtonPresenter::BUTTON_STATE_RIGHT);
        EXPECT_EQ(view->presenter().stateOf(button(aWrongIndex()).get()), AnswerButtonPresenter::BUTTON_STATE_DONE);
        // A later tick while the button is held must not move the stamp: the answer below still
        // carries 1250, and its score is worked out from that time too.
        view->updateElapsedTime(1800);
        mouse(button(indexOfRight()), release);
        // After the first release come a second one on the same button and a full press on
        // another. None of them may add an answer, because the question is already committed.
        mouse(button(indexOfRight()), MouseEvent::MOUSE_UP);
        mouse(button(aWrongIndex()), MouseEvent::MOUSE_DOWN);
        mouse(button(aWrongIndex()), MouseEvent::MOUSE_UP);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].isRight());
        EXPECT_DOUBLE_EQ(answers[0].time(), 1250);
        EXPECT_EQ(answers[0].score(), ScoreController::getScoreForTime(1250));
        EXPECT_FALSE(view->listeningForPresses());
        seconds(2);
    }
}

// Presses made while paused are dropped, not queued: after the pause ends, one new press and
// release gives exactly one answer. The view must keep listening meanwhile, or the question could
// no longer be answered.
TEST_F(PartyGameplayViewTest, APausedViewIgnoresPressesAndKeepsListening) {
    start();
    open(question(1), 0);
    view->paused = true;
    mouse(button(0), MouseEvent::MOUSE_DOWN);
    mouse(button(0), MouseEvent::MOUSE_UP);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(view->listeningForPresses());
    view->paused = false;
    mouse(button(0), MouseEvent::MOUSE_DOWN);
    mouse(button(0), MouseEvent::MOUSE_UP);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PartyGameplayViewTest, TheFillStartsOnly200msAfterTheAnswersTime) {
    start();
    open(question(1), 0);
    const auto right = view->answerButton(indexOfRight());
    const auto fill = right->getDescendantAs<DisplayObject>("progressBackground");
    const double full = right->getChildAt(0)->width();
    view->updateElapsedTime(1000);
    // A wrong button is held on purpose, while the width is read from the right one. The press is
    // stamped 1000, so at 1200 the fill is still at its starting width.
    mouse(button(aWrongIndex()), MouseEvent::MOUSE_DOWN);
    const double before = fill->width();
    view->updateElapsedTime(1200);
    EXPECT_DOUBLE_EQ(fill->width(), before);
    view->updateElapsedTime(2500);
    // The quarter is 2500 out of 10000 ms, the elapsed time as a whole. Counting from the start of
    // the fill would give 1300 out of 10000, or 0.13.
    EXPECT_NEAR(fill->width(), full * 0.25, 0.5) << "the right choice fills, whichever button is held";
}

// Twelve seeds vary which choices are greyed and where the right one lands. In each pass exactly
// two buttons turn grey and stop taking the mouse, and the right one is never among them.
TEST_F(PartyGameplayViewTest, RemoveTwoGreysTwoWrongChoicesOnlyAndIsRecordedOnItsQuestion) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        RandomScope seeded(seed);
        answers.clear();
        start();
        open(question(1), 0);
        view->showRemoveTwo();
        int greyed = 0;
        for (int i = 0; i < 4; ++i) {
            const bool grey = view->presenter().stateOf(button(i).get()) == AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER;
            greyed += grey;
            EXPECT_EQ(view->answerButton(i)->mouseEnabled(), !grey);
            if (i == indexOfRight()) { EXPECT_FALSE(grey); }
        }
        EXPECT_EQ(greyed, 2);
        EXPECT_FALSE(view->powerUpButton()->mouseEnabled());
        mouse(button(indexOfRight()), MouseEvent::MOUSE_DOWN);
        mouse(button(indexOfRight()), MouseEvent::MOUSE_UP);
        seconds(1.5);
        open(question(2), 1);
        // Which choice this button holds does not matter here. The second answer only has to show
        // that the power-up used on the first question was not carried over.
        mouse(button(0), MouseEvent::MOUSE_DOWN);
        mouse(button(0), MouseEvent::MOUSE_UP);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_TRUE(answers[0].usedPowerup(PartyGameplayView::REMOVE_TWO));
        EXPECT_TRUE(answers[1].powerups().empty());
        seconds(2);
    }
    // The played sounds are not cleared between seeds, so 12 means one boost sound for each of the
    // 12 passes.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "QX2_BoostUse"), 12);
}

// Runs over three questions, so that showing a new one is also checked not to bring the button
// back.
TEST_F(PartyGameplayViewTest, WithoutTheOfferTheRemoveTwoButtonStaysHiddenAndTapsDoNothing) {
    start({}, false);
    for (int q = 0; q < 3; ++q) {
        open(question(q), q);
        EXPECT_FALSE(view->powerUpButton()->visible());
        mouse(view->powerUpButton(), MouseEvent::CLICK);
        mouse(button(0), MouseEvent::MOUSE_DOWN);
        mouse(button(0), MouseEvent::MOUSE_UP);
        seconds(1.5);
    }
    EXPECT_EQ(removeTwoTaps, 0);
}

TEST_F(PartyGameplayViewTest, TheRemoveTwoButtonDispatchesOnlyWhileTheQuestionIsOpen) {
    start();
    open(question(1), 0);
    EXPECT_TRUE(view->powerUpButton()->visible());
    mouse(view->powerUpButton(), MouseEvent::CLICK);
    EXPECT_EQ(removeTwoTaps, 1);
    // Pressing down on an answer is enough to close the offer. The tap that follows comes before
    // the release and must leave the count at 1.
    mouse(button(0), MouseEvent::MOUSE_DOWN);
    mouse(view->powerUpButton(), MouseEvent::CLICK);
    EXPECT_EQ(removeTwoTaps, 1);
}

// The speedster bonus needs the modifier, a right answer and a time of at most 3000 ms. The cases
// break one condition at a time: 1000 ms without the modifier, 3050 ms with it, and a wrong answer
// at 1000 ms.
TEST_F(PartyGameplayViewTest, FeedbackSoundsAndHapticsFollowTheAnswer) {
    struct Case {
        std::vector<std::string> mods;
        bool right;
        double time;
        std::vector<std::string> sounds;
        std::string haptic;
        bool bonus;
    };
    const std::vector<std::string> speedster{"preGameDoubleDown"};
    for (const Case& c : {Case{{}, true, 1000, {"SoundGood"}, "heavyHaptic", false},
                          Case{speedster, true, 3000, {"SoundAwesome", "SoundPartySpeedster"}, "heavyHaptic", true},
                          Case{speedster, true, 3050, {"SoundGood"}, "heavyHaptic", false},
                          Case{speedster, false, 1000, {"SoundWrongAnswer"}, "errorHaptic", false}}) {
        SCOPED_TRACE(std::to_string(c.time) + (c.right ? " right" : " wrong"));
        sounds.played.clear();
        fakes.deviceCapabilities->actions.clear();
        start(c.mods);
        open(question(1), 0);
        // The portrait is shared by all the cases and remembers its last firework, so a new one
        // shows only as a change from this value.
        const std::string fireworkBefore = me->lastFirework();
        view->updateElapsedTime(c.time);
        const int index = c.right ? indexOfRight() : aWrongIndex();
        mouse(button(index), MouseEvent::MOUSE_DOWN);
        mouse(button(index), MouseEvent::MOUSE_UP);
        // Compared before time moves on, and as whole lists, so an extra sound or haptic fails the
        // case as surely as a missing one.
        EXPECT_EQ(sounds.played, c.sounds);
        EXPECT_EQ(actions(), std::vector<std::string>{c.haptic});
        EXPECT_EQ(view->bonusAnimation()->parent() != nullptr, c.bonus);
        seconds(0.2);
        EXPECT_EQ(me->lastFirework() != fireworkBefore, c.right) << "fireworks on a right answer only";
        seconds(3);
        EXPECT_FALSE(view->bonusAnimation()->parent());
    }
}

TEST_F(PartyGameplayViewTest, TheFinishCompletes1point5sAfterTheCallAndTheTurntableHides) {
    start();
    auto finish = view->animateFinish();
    EXPECT_EQ(sounds.played, std::vector<std::string>{"QX2_PartyFinished"});
    EXPECT_TRUE(view->turntable()->visible());
    // The two waits bracket the 1.5 s: not complete at 1.45, complete at 1.55. The turntable is
    // bracketed in the same way around 0.5 s, at 0.45 and 0.55.
    seconds(1.45);
    EXPECT_FALSE(finish->isComplete());
    seconds(0.1);
    EXPECT_TRUE(finish->isComplete());
    EXPECT_FALSE(view->powerUpButton()->visible());
    auto hidden = view->hideTurntable();
    seconds(0.45);
    EXPECT_FALSE(hidden->isComplete());
    seconds(0.1);
    EXPECT_TRUE(hidden->isComplete());
    EXPECT_FALSE(view->turntable()->visible());
}

TEST_F(PartyGameplayViewTest, AResumedRoundRisesInWithItsOwnIndex) {
    play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000, 95)}}));
    // The earlier answers go in before the view gets the playthrough. With two of them, indices 0
    // and 1 are taken, so the round resumes at index 2 and record 1 shows the wrong answer.
    play->populatePreviousAnswers(MyQuizAnswers({}, {PartyAnswer(true, 1000, 95), PartyAnswer(false, 4000)}));
    view->setPlaythrough(play);
    EXPECT_FALSE(clip->getChildByName("progressTimer")->visible());
    auto shown = view->showNextQuestion(question(2), 2);
    // Read before any time passes, this is where the button starts its rise; a second later it
    // must be exactly at its resting place.
    EXPECT_DOUBLE_EQ(view->answerButton(0)->y(), 1136);
    seconds(1);
    ASSERT_TRUE(shown->isComplete());
    EXPECT_EQ(view->progressView()->currentRecord(), view->progressView()->record(2));
    EXPECT_EQ(view->progressView()->record(1)->currentFrameLabel(), "incorrect");
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(view->answerButton(i)->y(), view->restingPlace(i).y);
}

TEST_F(PartyGameplayViewTest, AnAnswerArtWithoutAllFourButtonsIsALoggedErrorNotACrash) {
    // A gameplay clip from the art is fine; a missing button is only possible in broken art,
    // so the view is built on a clip whose answers art cannot be found.
    EXPECT_TRUE(view->valid());
    PartyGameplayView broken(nullptr);
    EXPECT_FALSE(broken.valid());
    // The result is dereferenced at once, so even a view that is not valid has to return an
    // object, one that reports no success.
    EXPECT_FALSE(broken.showNextQuestion(question(1), 0)->isSuccess());
    // These two calls have no result to check; the test only needs them to return.
    broken.addMouseHandlers();
    broken.showRemoveTwo();
    EXPECT_FALSE(broken.animateFinish()->isSuccess());
}

}  // namespace
}  // namespace qx
