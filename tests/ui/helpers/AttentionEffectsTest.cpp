/*
 * Runs three timed attention effects on a hand-driven clock: a repeating squeeze, a pulse, and a
 * short block on touches. The tests place boxes on the fixture's stage, start an effect and move
 * the loop on with run(). They then read scale, position, touch flags or the events that got
 * through. Nothing waits in real time, so results depend on how far the loop has been advanced,
 * and the times within one test add up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "ui/helpers/ButtonBounceHelper.h"
#include "ui/helpers/ClickBlockTimer.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/helpers/ClipPulseHelper.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

class AttentionEffectsTest : public test::ClipFixture {
protected:
    // Tweening is initialised before a test body can start an effect. At 60 frames a second a
    // frame lasts about 16.7 ms, longer than the 10 ms step of run(), so a step doesn't jump over
    // a whole frame.
    AttentionEffectsTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
    }
    // Advances in frame-sized steps.
    void run(TimeMs ms) {
        // The time is rounded up to whole steps: run(2900) makes 290 of them, and run(25) would
        // advance 30 ms.
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
};

TEST_F(AttentionEffectsTest, FirstBounceComesThreeSecondsAfterStart) {
    auto button = box(200, 300);
    // A base other than 1 shows that the squeeze is relative to the scale the button already had
    // when the helper was built.
    button->setScaleX(1.5);
    button->setScaleY(1.5);
    ButtonBounceHelper bounce(button);
    bounce.start();
    run(2900);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1.5);
    run(300);  // 3.2 s: squeezing
    EXPECT_LT(button->scaleX(), 1.5);
    // The squeeze goes no deeper than 5 %: 0.95 * 1.5 = 1.425, with a hair of room for rounding.
    EXPECT_GE(button->scaleX(), 0.95 * 1.5 - 1e-9);
    run(900);  // the bounce is over: base scale, same place
    EXPECT_NEAR(button->scaleX(), 1.5, 1e-9);
    EXPECT_NEAR(button->x(), 200, 1e-9);
    EXPECT_NEAR(button->y(), 300, 1e-9);
    // 2.9 + 0.3 + 0.9 + 2 = 6.1 s, so the three seconds count from start to start, not from the
    // end of the previous bounce.
    run(2000);  // the second bounce at 6 s
    EXPECT_LT(button->scaleX(), 1.5);
}

TEST_F(AttentionEffectsTest, StopMidSqueezeRestoresBaseScaleAndPosition) {
    auto button = box(100, 100);
    ButtonBounceHelper bounce(button);
    bounce.start();
    run(3300);
    ASSERT_LT(button->scaleX(), 1);
    ASSERT_NE(button->x(), 100);  // scaling about the centre moved it
    bounce.stop();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->scaleY(), 1);
    EXPECT_NEAR(button->x(), 100, 1e-9);
    EXPECT_NEAR(button->y(), 100, 1e-9);
    // Longer than the three-second wait, so a timer that outlived stop() would show up as a
    // squeeze here.
    run(4000);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);

    bounce.start();  // and again
    run(3300);
    EXPECT_LT(button->scaleX(), 1);
    bounce.dispose();
}

TEST_F(AttentionEffectsTest, PulseNeverStacksAndStopsOnLeavingTheStage) {
    auto icon = box(10, 10, 20, 20);
    ClipPulseHelper::setup(icon);
    // The second call must not add a second pulse on top of the first; the scales below are those
    // of a single one.
    ClipPulseHelper::setup(icon);
    run(800);  // one swell takes 0.8 s
    EXPECT_NEAR(icon->scaleX(), 1.2, 0.02);
    run(800);  // and the shrink another 0.8 s
    EXPECT_NEAR(icon->scaleX(), 1.0, 0.02);
    // Halfway up the next swell, where a tween still running would visibly change the scale during
    // the 500 ms after removal.
    run(400);
    const double atRemoval = icon->scaleX();
    stage->removeChild(icon);
    EXPECT_FALSE(ClipPulseHelper::isPulsing(icon.get()));
    run(500);
    // Leaving the stage freezes the scale where it was; it isn't put back to 1.
    EXPECT_DOUBLE_EQ(icon->scaleX(), atRemoval);
}

TEST_F(AttentionEffectsTest, PulseSetUpOffStageStartsOnArrival) {
    // Made by hand because box() would put it on the stage at once.
    auto icon = std::make_shared<Sprite>();
    ClipPulseHelper::setupWithDelay(icon);
    run(500);
    EXPECT_FALSE(ClipPulseHelper::isPulsingWithDelay(icon.get()));
    EXPECT_DOUBLE_EQ(icon->scaleX(), 1);
    stage->addChild(icon);
    EXPECT_TRUE(ClipPulseHelper::isPulsingWithDelay(icon.get()));
    run(100);
    // This variant starts by shrinking, whereas the pulse from setup() starts by growing.
    EXPECT_LT(icon->scaleX(), 1);
    ClipPulseHelper::stopClipWithDelay(icon);
    EXPECT_FALSE(ClipPulseHelper::isPulsingWithDelay(icon.get()));
}

TEST_F(AttentionEffectsTest, BlockSwallowsPressReleaseAndClickInTheCaptureForHalfASecond) {
    auto screen = box(0, 0, 640, 1136);
    auto button = box(10, 10);
    // box() adds to the stage, so the button is moved under the screen to put the screen on the
    // path of its events.
    stage->removeChild(button);
    screen->addChild(button);
    std::vector<std::string> heard;
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        button->addEventListener(type, [&heard, type] { heard.push_back(type); });
    // Events are dispatched straight to the button, past the pointer's hit test. The mouse flags
    // alone couldn't hold them back, so silence means that the screen stopped them on their way
    // down.
    auto send = [&] {
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
            button->dispatchEvent(std::make_shared<MouseEvent>(type));
    };

    ClickBlockTimer::block(screen);
    EXPECT_FALSE(screen->mouseEnabled());
    EXPECT_FALSE(screen->mouseChildren());
    send();
    EXPECT_TRUE(heard.empty());
    run(490);
    send();
    EXPECT_TRUE(heard.empty());
    run(20);
    EXPECT_TRUE(screen->mouseEnabled());
    EXPECT_TRUE(screen->mouseChildren());
    send();
    EXPECT_EQ(heard, (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));
    EXPECT_EQ(ClickBlockTimer::activeBlocks(), 0u);
}

TEST_F(AttentionEffectsTest, AContainerUntouchableBeforeItsBlockIsTouchableAfterIt) {
    // A screen blocks itself as it arrives, while its transition has made it untouchable; the
    // transition ends within the block, and the screen must take touches after both.
    auto screen = box(0, 0);
    // The end of a block sets both flags to true. If it restored the values found at the start,
    // this screen would stay untouchable.
    screen->setMouseEnabled(false);
    ClickBlockTimer::block(screen);
    run(510);
    EXPECT_TRUE(screen->mouseEnabled());
    EXPECT_TRUE(screen->mouseChildren());
}

TEST_F(AttentionEffectsTest, SecondBlockLastsItsFullTime) {
    auto screen = box(0, 0);
    auto child = box(0, 0);
    stage->removeChild(child);
    screen->addChild(child);
    int downs = 0;
    child->addEventListener(MouseEvent::MOUSE_DOWN, [&] { ++downs; });

    ClickBlockTimer::block(screen);
    run(300);
    // The blocks overlap: one covers 0 to 500 ms, the other 300 to 800 ms. At 600 ms the end of
    // the first must not unlock the screen, and at 810 ms both are over.
    ClickBlockTimer::block(screen);
    run(300);  // the first block is over, the second holds for 200 ms more
    EXPECT_EQ(ClickBlockTimer::activeBlocks(), 1u);
    EXPECT_FALSE(screen->mouseChildren());
    child->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(downs, 0);
    run(210);
    EXPECT_TRUE(screen->mouseChildren());
    EXPECT_TRUE(screen->mouseEnabled());
    child->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(downs, 1);
}

TEST_F(AttentionEffectsTest, BlockOfAContainerThatIsGoneEndsQuietly) {
    {
        // The test's own reference ends with this scope, while the block still has its half second
        // to run and must then be counted off.
        auto screen = std::make_shared<Sprite>();
        ClickBlockTimer::block(screen);
    }
    run(510);
    EXPECT_EQ(ClickBlockTimer::activeBlocks(), 0u);
}

}  // namespace
}  // namespace qx
