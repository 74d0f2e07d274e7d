/*
 * Plays the countdown clip against a simulated clock and checks which frames appear, when the
 * three steps tick and sound, and what is released at the end. begin() attaches the listeners,
 * starts the countdown and then records the frames, and the tests read those records after moving
 * the loop forward. A speed below 1 makes the clip skip frames inside each step, while the steps
 * keep their frames. The finish is announced once, or not at all if the animator is cleaned up
 * first.
 */
#include "quiz/screen/CountdownAnimator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/display/DisplayEventType.h"
#include "platform/display/Sprite.h"
#include "quiz/SoundBundler.h"
#include "support/CoreFixture.h"
#include "support/FakeSoundManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class CountdownAnimatorTest : public test::CoreFixture {
protected:
    CountdownAnimatorTest() { UIUtils::setSoundManager(&sounds); }
    // UIUtils keeps a pointer to the fixture's own sound manager, so it is cleared here, before
    // the members are destroyed; otherwise it would dangle into the next test.
    ~CountdownAnimatorTest() override { UIUtils::setSoundManager(nullptr); }

    // Begins the countdown and records every frame shown, each step with the frame it began
    // on, and the finish.
    void begin(double speed) {
        // Both listeners must be in place before beginCountDown(), because step 1 ticks during
        // that call. The clip member is not yet set at that moment, so the tick asks the animator
        // for its clip.
        animator.secondTick.add([this](int step) {
            const auto& clip = animator.animation();
            ticks.push_back(std::to_string(step) + "@" + std::to_string(clip ? clip->currentFrame() : -1));
        });
        animator.onFinish()->onSuccess([this] {
            ++finishes;
            finishFrame = clip ? clip->currentFrame() : -1;
        });
        animator.beginCountDown(speed);
        // The fixture holds its own reference because the animator drops the clip at the finish,
        // and the tests inspect it afterwards.
        clip = animator.animation();
        ASSERT_TRUE(clip);
        // The recorder is attached after the start, so the opening frame is noted by hand.
        shown.push_back(clip->currentFrame());
        // Added after the animator's own watch, so it sees the frame that is drawn.
        recorder = clip->addEventListener(DisplayEventType::ENTER_FRAME, [this] { shown.push_back(clip->currentFrame()); });
    }
    bool wasShown(int frame) const { return std::find(shown.begin(), shown.end(), frame) != shown.end(); }

    test::FakeSoundManager sounds;
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    CountdownAnimator animator{container, 0.5, 300};
    MovieClipPtr clip;
    ScopedConnection recorder;
    std::vector<int> shown;
    std::vector<std::string> ticks;
    int finishes = 0;
    int finishFrame = 0;
};

TEST_F(CountdownAnimatorTest, AsDrawnItShowsEveryFrameAndTicksAtTheStartAndOnFramesSixtyAndOneTwenty) {
    begin(1);
    EXPECT_EQ(ticks, (std::vector<std::string>{"1@1"}));
    EXPECT_EQ(sounds.played, (std::vector<std::string>{SoundBundler::QX2_Countdown}));
    loop().advance(4000);
    EXPECT_EQ(ticks, (std::vector<std::string>{"1@1", "2@60", "3@120"}));
    EXPECT_EQ(sounds.played, std::vector<std::string>(3, SoundBundler::QX2_Countdown));
    for (int f = 1; f <= clip->totalFrames(); ++f) EXPECT_TRUE(wasShown(f)) << f;
    EXPECT_EQ(finishes, 1);
}

// Three gaps of seven frames are expected: 40 to 46, 96 to 102 and 152 to 158. Frames 60 and 120
// lie outside them, so the ticks do not move. The count of distinct frames, 3 * 7 = 21 short of
// the total, shows that nothing else is skipped.
TEST_F(CountdownAnimatorTest, AtSevenTenthsTheMovingPartOfEachStepLosesSevenFrames) {
    ASSERT_GE(std::size(CountdownAnimator::FRAMES_RANGE_TO_TWEEN), 3u);
    begin(0.7);
    loop().advance(4000);
    for (int f : {40, 41, 45, 46, 96, 99, 102, 152, 155, 158}) EXPECT_FALSE(wasShown(f)) << f;
    for (int f : {39, 47, 95, 103, 151, 159, 60, 120}) EXPECT_TRUE(wasShown(f)) << f;
    EXPECT_EQ(ticks, (std::vector<std::string>{"1@1", "2@60", "3@120"})) << "steps stay on their frames";
    EXPECT_EQ(sounds.played.size(), 3u);
    EXPECT_EQ(finishes, 1);
    const int total = clip->totalFrames();
    std::set<int> distinct(shown.begin(), shown.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), total - 21);
}

TEST_F(CountdownAnimatorTest, TheFinishReleasesEverything) {
    begin(0.7);
    EXPECT_EQ(clip->parent(), container.get());
    EXPECT_NEAR(clip->scaleX(), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(clip->y(), 300);
    EXPECT_NEAR(clip->x(), (UIUtils::stageWidth() - clip->width()) / 2, 1e-9);
    animator.reposition(420);
    EXPECT_DOUBLE_EQ(clip->y(), 420);

    // The future has to be fetched now, since onFinish() returns null once the countdown has
    // finished.
    auto future = animator.onFinish();
    loop().advance(4000);
    EXPECT_TRUE(future->isSuccess());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishFrame, clip->totalFrames());
    EXPECT_EQ(animator.onFinish(), nullptr);
    EXPECT_EQ(animator.animation(), nullptr);
    EXPECT_EQ(animator.secondTick.numListeners(), 0u);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(clip->isPlaying());
    animator.reposition(100);  // no clip: only stored
    // A cleanup after the finish must not announce it a second time.
    animator.cleanUp();
    EXPECT_EQ(finishes, 1);
}

// At 500 ms the clip has not yet reached frame 60, so step 1 is the sole tick. A cancelled
// countdown leaves its future incomplete, so code waiting on it is not told of a finish. The
// second cleanUp() checks that repeating it does no harm.
TEST_F(CountdownAnimatorTest, ACleanUpBeforeTheEndStopsEverything) {
    begin(1);
    loop().advance(500);
    auto future = animator.onFinish();
    animator.cleanUp();
    animator.cleanUp();
    loop().advance(4000);
    EXPECT_EQ(ticks, (std::vector<std::string>{"1@1"}));
    EXPECT_FALSE(future->isComplete());
    EXPECT_EQ(animator.onFinish(), nullptr);
    animator.beginCountDown(1);  // the container is dropped: nothing starts
    EXPECT_EQ(animator.animation(), nullptr);
}

}  // namespace
}  // namespace qx
