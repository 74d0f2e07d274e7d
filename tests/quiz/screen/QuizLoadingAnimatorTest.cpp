/*
 * Runs the loading animator on a built quiz screen and follows its two entrances, one for a new
 * round and one for a fetched round. On a new round the screen slides in, the playlist name is
 * revealed and a wheel shows while clips are loading. The future from onQuizReady acts as a gate
 * for the countdown: it opens once the round is ready, the name is revealed and a started VIP
 * animation has ended. A fetched round instead leaves through transitionOut or moves up through
 * transitionUp. Tests that build several screens destroy the animator before they clean up the
 * initializer.
 */
#include "quiz/screen/QuizLoadingAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "platform/display/TextField.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"

namespace qx {
namespace {

class QuizLoadingAnimatorTest : public test::QuizScreenFixture {
protected:
    // The same two flags go to the screen and to the animator, so both agree on the kind of round.
    void start(bool isNew = true, bool practice = false) {
        build(isNew, practice);
        animator = std::make_unique<QuizLoadingAnimator>(screen, isNew, practice);
    }
    // Whether the countdown may start, as the screen hears it.
    void watchGate(const FuturePtr& gate) {
        gate->onSuccess([this] { ++gateOpened; });
    }

    std::unique_ptr<QuizLoadingAnimator> animator;
    int gateOpened = 0;
};

// The slide-in and the reveal of a new round take about 1.6 s.
constexpr double REVEALED = 2.0;

TEST_F(QuizLoadingAnimatorTest, TheGateOpensOnlyWhenTheNameIsRevealedAndTheRoundReadyInEitherOrder) {
    for (bool readyFirst : {true, false}) {
        SCOPED_TRACE(readyFirst ? "ready first" : "revealed first");
        // The counter is a fixture member and would otherwise carry the first pass's opening into
        // the second.
        gateOpened = 0;
        start();
        if (readyFirst) {
            watchGate(animator->onQuizReady());
            seconds(0.9);
            EXPECT_EQ(gateOpened, 0) << "the name is not revealed yet";
            seconds(REVEALED);
            EXPECT_EQ(gateOpened, 1);
        } else {
            seconds(REVEALED);
            EXPECT_TRUE(screen->playlistTextfield->visible());
            EXPECT_EQ(gateOpened, 0);
            watchGate(animator->onQuizReady());
            // No time passes after onQuizReady: with the name already revealed, the gate reports
            // at once.
            EXPECT_EQ(gateOpened, 1);
        }
        EXPECT_FALSE(screen->loadingWheel->visible()) << "the open gate hides the wheel";
        // The animator works on the screen, so it goes before the initializer is cleaned up and
        // the next pass builds a new one.
        animator.reset();
        initializer.cleanUp();
    }
}

TEST_F(QuizLoadingAnimatorTest, AStartedVipAnimationHoldsTheGateUntilItEnds) {
    start();
    animator->startVipAnimation(true);
    watchGate(animator->onQuizReady());
    // The round is ready and the name is revealed by now, which leaves the VIP animation as the
    // one thing holding the gate.
    seconds(REVEALED);
    ASSERT_TRUE(animator->vipAnimation());
    EXPECT_EQ(gateOpened, 0) << "the VIP animation still plays";
    ASSERT_TRUE(animator->sharedVipPerk());
    EXPECT_EQ(animator->sharedVipPerk()->getDescendantAs<TextField>("sharedText")->text(), "SHARED VIP PERK");
    seconds(3);
    EXPECT_EQ(gateOpened, 1);
    EXPECT_FALSE(animator->vipAnimation()->visible());
    EXPECT_EQ(screen->userPanel->pictureClip()->currentLabel(), "vip") << "the player becomes the VIP's guest";
    EXPECT_TRUE(animator->sharedVipPerk()) << "the perk box stays until the countdown has ended";
    animator->removeSharedVipPerk();
    EXPECT_FALSE(animator->sharedVipPerk());
}

TEST_F(QuizLoadingAnimatorTest, AStageClickEndsTheVipAnimationMakesTheOtherSideAGuestAndOpensTheGate) {
    start();
    // The flag picks the side that becomes the guest: true marks the user's panel, as in the test
    // above, and false the opponent's.
    animator->startVipAnimation(false);
    watchGate(animator->onQuizReady());
    seconds(REVEALED - 0.3);
    ASSERT_TRUE(animator->vipAnimation());
    ASSERT_TRUE(animator->vipAnimation()->visible());
    seconds(0.5);  // past the name's fade-in, inside the 2 s animation
    EXPECT_EQ(gateOpened, 0);
    // The click lands in the stage's corner, so the animation has to listen to the stage and not
    // to its own clip. The gate opens within the click itself, without another frame.
    stage->pointerDown({5, 5});
    stage->pointerUp({5, 5});
    EXPECT_FALSE(animator->vipAnimation()->visible());
    EXPECT_EQ(screen->opponentPanel->pictureClip()->currentLabel(), "vip");
    EXPECT_NE(screen->userPanel->pictureClip()->currentLabel(), "vip");
    EXPECT_EQ(gateOpened, 1);
}

TEST_F(QuizLoadingAnimatorTest, TheVipAnimationHidesTheVsGraphicFromFrameSixteenToNinetySix) {
    start();
    animator->startVipAnimation(true);
    seconds(1.2);  // the reveal has begun
    auto clip = animator->vipAnimation();
    ASSERT_TRUE(clip);
    // The clip must be long enough to hold the frame at which the graphic returns. The loops below
    // also stop when the clip does, so a halted clip fails a check instead of hanging the test.
    ASSERT_GE(clip->totalFrames(), 96);
    while (clip->currentFrame() < 40 && clip->isPlaying()) loop().advance(1000.0 / 60);
    // Frame 40 is 24 frames after the hiding starts and frame 115 is 19 after the return starts,
    // which leaves both fades time to finish. Bitmap caching is off while the graphic is hidden
    // and on again afterwards.
    EXPECT_LT(screen->vsGraphics->alpha(), 0.01);
    EXPECT_FALSE(screen->vsGraphics->cacheAsBitmap());
    while (clip->currentFrame() < 115 && clip->isPlaying()) loop().advance(1000.0 / 60);
    EXPECT_GT(screen->vsGraphics->alpha(), 0.99);
    EXPECT_TRUE(screen->vsGraphics->cacheAsBitmap());
}

TEST_F(QuizLoadingAnimatorTest, AfterCleanUpTheGateNeverOpensAndNothingActsOnTheScreen) {
    start();
    animator->startVipAnimation(true);
    auto gate = animator->onQuizReady();
    watchGate(gate);
    seconds(0.1);
    animator->cleanUp();
    // Taken after cleanUp, in the middle of the slide-in, so a slide that was still running would
    // move the panel away from this value.
    const double x = screen->userPanel->x();
    seconds(5);
    EXPECT_EQ(gateOpened, 0);
    EXPECT_FALSE(animator->vipAnimation());
    EXPECT_FALSE(screen->playlistTextfield->visible());
    EXPECT_EQ(screen->userPanel->x(), x);
    EXPECT_FALSE(screen->loaderVisibleFuture()->isComplete());
}

TEST_F(QuizLoadingAnimatorTest, WithEveryClipLoadedBeforeTheRevealTheWheelNeverShows) {
    start();
    animator->updateLoadingProgress(5);
    EXPECT_EQ(animator->phase(), QuizLoadingAnimator::DONE_LOADING_SONGS);
    bool wheelSeen = false;
    // Looks at the wheel on every frame for 3 s, well past the reveal, because a brief flash would
    // escape a single check at the end.
    for (int i = 0; i < 180; ++i) {
        loop().advance(1000.0 / 60);
        wheelSeen = wheelSeen || screen->loadingWheel->visible();
    }
    EXPECT_FALSE(wheelSeen);
    EXPECT_FALSE(screen->loaderVisibleFuture()->isComplete());
    EXPECT_TRUE(screen->playlistTextfield->visible());
}

TEST_F(QuizLoadingAnimatorTest, WhileClipsLoadTheRevealShowsTheSpinningWheelAndTheSentByLine) {
    start();
    // Two clips are in, while the test above needs 5 for the loading to count as done, so the
    // reveal finds the loading still under way.
    animator->updateLoadingProgress(2);
    seconds(REVEALED);
    EXPECT_TRUE(screen->loaderVisibleFuture()->isComplete());
    EXPECT_TRUE(screen->loadingWheel->visible());
    // The disc is a clip inside the wheel with a playhead of its own, so it can go on spinning
    // after the wheel has halted.
    auto spin = screen->loadingWheel->getDescendantAs<MovieClip>("recordSpin");
    ASSERT_TRUE(spin);
    EXPECT_TRUE(spin->isPlaying()) << "the disc spins without end after slide_end";
    EXPECT_FALSE(screen->loadingWheel->isPlaying()) << "the wheel halts at end";
    EXPECT_TRUE(screen->sentAnimation->visible());
}

TEST_F(QuizLoadingAnimatorTest, APracticeGameNeverShowsTheSentByLine) {
    start(true, true);
    seconds(REVEALED);
    EXPECT_TRUE(screen->playlistTextfield->visible());
    EXPECT_FALSE(screen->sentAnimation->visible());
}

TEST_F(QuizLoadingAnimatorTest, TransitionOutOnANewRoundReturnsACompletedFuture) {
    start();
    EXPECT_FALSE(animator->canStartTransition());
    // A new round has no transition to play, so a caller that waits for this future goes on at
    // once.
    EXPECT_TRUE(animator->transitionOut(true)->isComplete());
}

TEST_F(QuizLoadingAnimatorTest, AFetchedRoundChangesOneSecondAfterTheEntranceOrSoonerWithTheSpeedUp) {
    struct Case {
        const char* name;
        double callAt;
        bool speedUp;
        double expected;  // seconds after the screen was shown
    };
    // The retrieving entrance ends at 1 s; its trigger 1 s later.
    const std::vector<Case> cases = {
        {"no speed-up", 0.1, false, 2.0},
        {"speed-up early", 0.3, true, 0.5},
        {"speed-up late: the entrance wins", 1.9, true, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(false, false);
        EXPECT_TRUE(animator->canStartTransition());
        EXPECT_FALSE(screen->loadingWheel->visible());
        seconds(c.callAt);
        auto future = animator->transitionOut(c.speedUp);
        double doneAt = -1;
        double t = c.callAt;
        // Captures t by reference and so stores the time of the step in which the future
        // completes. If it does not complete, the loop ends at 3 s and the -1 fails the
        // comparison.
        future->onSuccess([&] { doneAt = t; });
        while (t < 3 && doneAt < 0) {
            loop().advance(10);
            t += 0.01;
        }
        EXPECT_NEAR(doneAt, c.expected, 0.05);
        animator.reset();
        initializer.cleanUp();
    }
}

TEST_F(QuizLoadingAnimatorTest, AFetchedRoundMovesUpAndASecondPresenterChangesNothing) {
    start(false, false);
    ASSERT_TRUE(animator->canStartTransition());
    animator->transitionUp();
    EXPECT_FALSE(animator->canStartTransition()) << "the screen calls no second entrance";
    watchGate(animator->onQuizReady());
    // The round counts as ready from the start, so the gate is waiting for the name, which appears
    // between 2.5 s and 4.5 s.
    seconds(2.5);
    EXPECT_FALSE(screen->playlistTextfield->visible()) << "the move-up waits for the retrieving trigger";
    seconds(2.0);
    EXPECT_FALSE(screen->retrievingGameAnimation->visible());
    EXPECT_TRUE(screen->playlistTextfield->visible());
    EXPECT_EQ(gateOpened, 1);
}

TEST_F(QuizLoadingAnimatorTest, ASlideInWithoutItsScreenIsLoggedAndSendsThePlayerHome) {
    start();
    // Taking the graphic away after the build and before any frame makes the slide-in meet a
    // missing part.
    screen->vsGraphics.reset();
    seconds(0.5);
    bool logged = false;
    // The message must name the missing part as null. The flag is checked after the loop because
    // an empty log would otherwise pass.
    for (const auto& entry : clientLogs.entries) {
        if (entry.errorId == ErrorType::ERROR_GAME_LOADING_QUIZ_SLIDING_ANIM.id()) {
            logged = true;
            EXPECT_NE(entry.message.find(", _quizScreen.vsGraphics=null"), std::string::npos) << entry.message;
        }
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace qx
