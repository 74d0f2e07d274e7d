/*
 * Checks the quiz timing values and the tweens built from them, using the fixture's loop as the
 * clock. A test asks the config for a tween, advances the loop by hand and looks at when a
 * callback arrives or a fake target's x changes. Time adds up within a test, so each measurement
 * counts from the moment its tween was made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quiz/FastQuizTimingConfig.h"
#include "support/CoreFixture.h"
#include "support/FakeTweenTarget.h"

namespace qx {
namespace {

class FastQuizTimingConfigTest : public test::CoreFixture {
protected:
    // Advances in steps of 10 ms up to ms, noting when done() first turns true.
    double firstTimeWhen(const std::function<bool()>& done, int ms) {
        // The result is in seconds with a resolution of one 10 ms step. A condition that stays
        // false gives -1, which lies outside the tolerance of every expected time and so fails the
        // check.
        for (int t = 10; t <= ms; t += 10) {
            loop().advance(10);
            if (done()) return t / 1000.0;
        }
        return -1;
    }

    FastQuizTimingConfig config;
};

TEST_F(FastQuizTimingConfigTest, TheFixedValues) {
    EXPECT_FALSE(config.hasResultMedleyEnabled());
    EXPECT_TRUE(config.hasCrossFadeEnabled());
    EXPECT_TRUE(config.shouldSpeedUpQuizLoadingAnimation());
    for (int index : {0, 1, 4, 9}) EXPECT_EQ(config.getTimeOffsetCorrection(index), -300);
    EXPECT_DOUBLE_EQ(config.getDelayAfterAnswerClicked(true), 1.5);
    EXPECT_DOUBLE_EQ(config.getDelayAfterAnswerClicked(false), 1.0);
    EXPECT_EQ(config.getFadeOutDurationForLastSong(), 4000);
    EXPECT_EQ(config.getFadeOutDuration(), 1000);
    EXPECT_EQ(config.getFadeInDuration(), 500);
    EXPECT_DOUBLE_EQ(config.getCountdownPlaybackSpeed(), 0.7);
    EXPECT_DOUBLE_EQ(config.getGoodFeedbackPlaybackSpeed(), 0.7);
}

TEST_F(FastQuizTimingConfigTest, TheWaitBeforeFadingOutCallsWithTheFadeDurationAfterThePadding) {
    std::vector<int> got;
    config.getWaitTweenBeforeFadingOut(1.5, [&](int ms) { got.push_back(ms); });
    // The wait is 1.5 s plus about 0.1 s of padding: nothing at 1590 ms, the call by 1610 ms.
    loop().advance(1590);
    EXPECT_TRUE(got.empty());
    loop().advance(20);
    EXPECT_EQ(got, std::vector<int>{1000});
}

TEST_F(FastQuizTimingConfigTest, ButtonSlidesAndWaitsAreStaggeredByIndex) {
    const double slideOutStarts[] = {0, 0.05, 0.1, 0.15};
    const double slideInWaits[] = {0.1, 0.15, 0.2, 0.25};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto button = std::make_shared<test::FakeTweenTarget>();
        config.getSlideOutTween(button, -500, index);
        // A slide shows as a changed x one step after it starts, hence the added 0.01 to the
        // expected start.
        EXPECT_NEAR(firstTimeWhen([&] { return (*button)["x"] != 0; }, 1000), slideOutStarts[index] + 0.01, 0.02);
        // Lets the slide run out, so that x can be compared exactly with its end value.
        loop().advance(500);
        EXPECT_EQ((*button)["x"], -500);

        bool waited = false;
        config.getWaitTweenBeforeSlideIn(index, [&] { waited = true; });
        EXPECT_NEAR(firstTimeWhen([&] { return waited; }, 1000), slideInWaits[index], 0.02);
    }
}

TEST_F(FastQuizTimingConfigTest, TheSlideInOvershootsEndsOnTheSpotAndCallsBack) {
    auto button = std::make_shared<test::FakeTweenTarget>();
    bool done = false;
    config.getSlideInTween(button, 100, 3, [&] { done = true; });
    double highest = 0;
    // Allows at most 300 ms and samples x at each step, because the overshoot beyond 100 is
    // visible only while the tween runs.
    for (int t = 0; t < 30 && !done; ++t) {
        loop().advance(10);
        highest = std::max(highest, (*button)["x"]);
    }
    EXPECT_TRUE(done);
    EXPECT_GT(highest, 100.0);
    EXPECT_EQ((*button)["x"], 100);
}

TEST_F(FastQuizTimingConfigTest, MissingCallbacksAreHarmlessAndWaitsCanBeStopped) {
    config.getWaitTweenBeforePlayingSample({});
    config.getWaitTweenBeforePlayingFirstSample({});
    config.getWaitTweenBeforeFadingOut(0, {});
    bool called = false;
    Tween wait = config.getWaitTweenBeforePlayingSample([&] { called = true; });
    wait.kill();
    // Long enough for the waits with empty callbacks to come due as well as the killed one.
    loop().advance(500);
    EXPECT_FALSE(called);
    // The returned tween is dropped here and the callback still arrives, between 90 and 110 ms.
    config.getWaitTweenBeforePlayingFirstSample([&] { called = true; });
    loop().advance(90);
    EXPECT_FALSE(called);
    loop().advance(20);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace qx
