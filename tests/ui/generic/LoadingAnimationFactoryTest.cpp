/*
 * Checks that the loading wheel is one shared object unless a new one is asked for, and that a new
 * wheel animates with the loop.
 */
#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "support/CoreFixture.h"
#include "ui/generic/LoadingAnimationFactory.h"

namespace qx {
namespace {

class LoadingAnimationFactoryTest : public test::CoreFixture {};

TEST_F(LoadingAnimationFactoryTest, TheWheelIsSharedUnlessANewOneIsAskedAndTurnsOnTheLoop) {
    auto shared = LoadingAnimationFactory::getLoadingWheel();
    EXPECT_EQ(LoadingAnimationFactory::getLoadingWheel(), shared);
    auto wheel = LoadingAnimationFactory::getLoadingWheel(true);
    EXPECT_NE(wheel, shared);
    EXPECT_GT(wheel->totalFrames(), 1);
    EXPECT_TRUE(wheel->isPlaying());
    auto dots = wheel->getChildByName("dots");
    ASSERT_TRUE(dots);
    // Taken before the loop moves; after 200 ms both the wheel's frame and the rotation of its
    // dots must differ.
    const double before = dots->rotation();
    loop().advance(200);
    EXPECT_NE(wheel->currentFrame(), 1);
    EXPECT_NE(dots->rotation(), before);
}

}  // namespace
}  // namespace qx
