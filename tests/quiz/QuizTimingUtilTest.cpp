/*
 * Pins the exact limits of two timing checks on button presses and sound effects.
 */
#include <gtest/gtest.h>

#include "quiz/QuizTimingUtil.h"

namespace qx {
namespace {

// A gap of exactly 200 or 2000 ms does not count.
TEST(QuizTimingUtilTest, PressTimesCountOnlyStrictlyPastTheirThresholds) {
    EXPECT_FALSE(QuizTimingUtil::isConsideredLongPress(1000, 1200));
    EXPECT_TRUE(QuizTimingUtil::isConsideredLongPress(1000, 1201));
    EXPECT_FALSE(QuizTimingUtil::shouldPlaySoundEffectAgain(0, 2000));
    EXPECT_TRUE(QuizTimingUtil::shouldPlaySoundEffectAgain(0, 2001));
}

}  // namespace
}  // namespace qx
