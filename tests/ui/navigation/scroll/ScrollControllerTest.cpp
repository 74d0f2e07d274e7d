/*
 * Exercises the scrolling engine on a simulated stage and clock: finger drags, glides, springing
 * back at the edges, jumps, animated scrolls and paging, as well as registration and partner
 * controllers. A typical test builds an area, attaches its controller, records the events, feeds
 * in finger moves one frame at a time and then runs frames until the motion ends. The expected
 * positions follow from the 16 ms frame, so changing the frame length or the number of frames
 * changes the results. Loops over several cases unregister the controller and remove its container
 * before the next case starts.
 */
#include "ui/navigation/scroll/ScrollController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "ui/navigation/scroll/ScrollTestSupport.h"

namespace qx::test {
namespace {

using Events = std::vector<std::string>;

class ScrollControllerTest : public ScrollFixture {
protected:
    // A vertical list window of 640 x 500 over content 640 x contentHeight.
    ScrollArea vertical(double contentHeight = 10000) {
        ScrollArea a(stage, {0, 0, 640, 500}, 640, contentHeight);
        a.controller->setHorizontalScrollingEnabled(false);
        a.attach();
        return a;
    }
    // Presses at (320, 400), then moves the finger up by each step, one 16 ms frame per step.
    void drag(const std::vector<double>& steps) {
        loop().advance(4);
        double y = 400;
        press(320, y);
        // One frame passes with the finger still, so the press is handled before the first move.
        frames(1);
        for (double s : steps) {
            y -= s;
            moveTo(320, y);
            frames(1);
        }
        fingerY = y;
    }
    // Events other than position changes since the last call.
    Events takeEvents() { return std::exchange(events, {}); }
    // Where the last drag() left the finger, so that a test can release or go on from that spot.
    double fingerY = 400;
};

TEST_F(ScrollControllerTest, FingerStepIsCappedAndSlowMovesAreDropped) {
    auto a = vertical();
    drag({200});
    EXPECT_EQ(a.y(), 64);  // 4 units per ms at 16 ms
    moveTo(320, fingerY - 1.5);
    frames(1);
    EXPECT_EQ(a.y(), 64);  // under the minimum step
    moveTo(320, fingerY - 1.5 - 10);
    frames(1);
    // The 136 units cut off by the cap are not made up later either: this step adds its own 10 and
    // nothing more.
    EXPECT_EQ(a.y(), 74);  // the dropped 1.5 is lost
}

TEST_F(ScrollControllerTest, GlideDividesVelocityBy1032UntilAStepWouldMoveUnderTwoUnits) {
    auto a = vertical();
    record(*a.controller);
    int positionChanges = 0;
    drag({40, 40, 40});
    release(320, fingerY);
    // Added after the release so that the count covers the glide and not the drag.
    a.controller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [&] { ++positionChanges; }, life);
    std::vector<double> positions = {a.y()};
    while (moving(*a.controller) && positions.size() < 500) {
        frames(1);
        positions.push_back(a.y());
    }
    ASSERT_FALSE(moving(*a.controller));
    std::vector<double> moves;
    for (std::size_t i = 1; i < positions.size(); ++i) moves.push_back(positions[i] - positions[i - 1]);
    // The moving steps: each the previous one divided by 1 + 0.002 x 16.
    std::size_t n = 0;
    while (n < moves.size() && moves[n] != 0) ++n;
    // Enough steps for the checks below to mean something, and enough for the speed rebuilt from 0
    // further down to match: each step halves what came before, so after 20 steps less than a
    // millionth of the starting speed is left.
    ASSERT_GT(n, 20u);
    for (std::size_t i = 1; i < n; ++i) EXPECT_NEAR(moves[i], moves[i - 1] / 1.032, 1e-9) << i;
    // The last step is at least 2 units and the next would have been shorter, so the glide stops
    // moving there.
    EXPECT_GE(moves[n - 1], 2);
    EXPECT_LT(moves[n - 1] / 1.032, 2);
    // Then the smoothed speed halves below 0.1 and the loop ends, without another move.
    double speed = 0;
    // Half of the new step's speed plus half of the old average. The last step is just above 2 /
    // 16 = 0.125 units per ms and the average slightly higher, so a single halving takes it below
    // 0.1.
    for (std::size_t i = 0; i < n; ++i) speed = 0.5 * (moves[i] / 16 + speed);
    int halvings = 0;
    while (speed >= 0.1) speed /= 2, ++halvings;
    EXPECT_EQ(moves.size(), n + halvings);
    // A glide that runs out inside the content reports no ScrollMoveStop, unlike a spring back.
    EXPECT_EQ(takeEvents(), Events{"MotionStopped"});
    // One position change per moving step, and one more for the first still step.
    EXPECT_EQ(positionChanges, static_cast<int>(n) + 1);
}

TEST_F(ScrollControllerTest, ReleaseBeyondAnEdgeSpringsBackAndStops) {
    for (double frameRate : {1000.0 / 16, 60.0, 1000.0 / 25}) {
        SCOPED_TRACE(frameRate);
        // The drag runs at 16 ms frames in each case, so the pull is always the same; the rate
        // under test applies from the release on.
        loop().setFrameRate(1000.0 / 16);
        auto a = vertical(2000);
        record(*a.controller);
        drag({-20, -20, -20, -20, -20});
        // The first 20 start at the edge and count in full. The other four steps start beyond it
        // and count 10 each, which gives -60.
        EXPECT_EQ(a.y(), -20 - 4 * 10);  // half the finger's movement beyond the edge
        loop().setFrameRate(frameRate);
        release(320, fingerY);
        // Advancing by 10 ms puts the clock out of step with the frames, so the spring must land
        // exactly on 0 at uneven moments too.
        for (int i = 0; i < 200 && moving(*a.controller); ++i) loop().advance(10);
        EXPECT_FALSE(moving(*a.controller));
        EXPECT_EQ(a.y(), 0);
        EXPECT_EQ(takeEvents(), (Events{"ScrollMoveStop", "MotionStopped"}));
        a.controller->removeScrollControll();
        stage->removeChild(a.container);
    }
}

TEST_F(ScrollControllerTest, JumpDispatchesNothingAndEndsAGlide) {
    auto a = vertical();
    record(*a.controller, true);
    a.controller->scrollToXY(0, 500);
    EXPECT_EQ(a.y(), 500);
    // The window is the content's scroll rectangle, so a jump has to move both together.
    EXPECT_EQ(a.content->scrollRect(), (Rectangle{0, 500, 640, 500}));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(moving(*a.controller));

    drag({40, 40, 40});
    release(320, fingerY);
    frames(2);
    ASSERT_TRUE(moving(*a.controller));
    a.controller->scrollToXY(0, 100);
    // Had the glide survived the jump, these frames would carry the window away from 100.
    frames(10);
    EXPECT_EQ(a.y(), 100);
    EXPECT_FALSE(moving(*a.controller));
}

// Compares moves per frame, not positions, since the second run ends 300 further down by design.
TEST_F(ScrollControllerTest, FollowingAContentShiftMovesTheWindowAndKeepsTheGlide) {
    // The same glide twice; in the second the content grows by 300 above the window midway.
    std::vector<double> plain;
    std::vector<double> shifted;
    for (std::vector<double>* moves : {&plain, &shifted}) {
        auto a = vertical();
        drag({40, 40, 40});
        release(320, fingerY);
        for (int frame = 0; frame < 30 && moving(*a.controller); ++frame) {
            const double before = a.y();
            frames(1);
            if (moves == &shifted && frame == 5) {
                a.controller->followContentShift(0, 300);
                // The visible rectangle follows at once, without waiting for the next frame.
                EXPECT_EQ(a.content->scrollRect()->y, a.y());
                // Takes the shift out again, leaving the glide's own step for that frame.
                moves->push_back(a.y() - before - 300);
                continue;
            }
            moves->push_back(a.y() - before);
        }
        a.controller->removeScrollControll();
        stage->removeChild(a.container);
    }
    // Must hold before the loop below indexes both lists with the same counter.
    ASSERT_EQ(plain.size(), shifted.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(shifted[i], plain[i], 1e-9) << i;
}

TEST_F(ScrollControllerTest, RegistrationRefusalsAreLoggedAndChangeNothing) {
    auto a = vertical();
    auto other = box(0, 0, 10, 10);
    // The controller still holds its first content, so this call is refused and that content
    // stays.
    a.controller->addScrollControll(other, a.container, std::nullopt, std::nullopt, 3);
    EXPECT_EQ(a.controller->content(), a.content);
    ScrollController fresh;
    fresh.addScrollControll(nullptr, a.container);
    // A refused first registration leaves the controller empty, with neither content nor an area.
    EXPECT_EQ(fresh.content(), nullptr);
    EXPECT_FALSE(fresh.contentRect());
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "ScrollController - This controller is already in use. :: ");
    EXPECT_EQ(clientLogs.entries[1].message, "ScrollController - content and container can't be null. :: ");

    // Unregistering and registering again starts at the content area's top-left.
    a.controller->scrollToXY(0, 700);
    a.controller->removeScrollControll();
    EXPECT_FALSE(a.content->scrollRect());
    EXPECT_EQ(a.y(), 0);
    // The area begins at 40, so the window starts there and not at 0.
    a.controller->addScrollControll(a.content, a.container, a.viewport, Rectangle{0, 40, 640, 3000});
    EXPECT_EQ(a.y(), 40);
}

TEST_F(ScrollControllerTest, StoredContentAreaIsWidenedToTheViewport) {
    ScrollArea a(stage, {0, 0, 640, 1200}, 640, 100);
    a.controller->addScrollControll(a.content, a.container, Rectangle{0, 0, 640, 1000}, Rectangle{0, 0, 640, 300}, 2);
    // The area asked for is 300 high, less than the 1000 of the viewport, so registration stores
    // 1000.
    EXPECT_EQ(a.controller->contentRect()->height, 1000);
    a.controller->setContentRect(Rectangle{0, 0, 640, 300.7});
    // After registering with 2 as the last argument, the least height here is 1000 / 2 = 500, and
    // 300.7 is raised to it.
    EXPECT_EQ(a.controller->contentRect()->height, 500);
    // A different viewport moves the window to the area's top-left; an equal one moves nothing.
    a.controller->setContentRect(Rectangle{0, 0, 640, 5000});
    a.controller->scrollToXY(0, 300);
    a.controller->setContainerViewport(Rectangle{0, 0, 640, 1000});
    EXPECT_EQ(a.y(), 300);
    a.controller->setContainerViewport(Rectangle{0, 0, 640, 800});
    EXPECT_EQ(a.y(), 0);
    EXPECT_EQ(a.controller->scrollRect()->height, 800);
}

TEST_F(ScrollControllerTest, AnimatedContentAreaChangeHoldsAPulledWindowOpenAndLetsItSpringShut) {
    auto a = vertical(2000);
    record(*a.controller);
    a.controller->scrollToXY(0, -110);  // pulled down past the top
    // The area now runs from -110 to 2000: its top meets the pulled window and its bottom is
    // unchanged. The window is no longer beyond an edge, so nothing springs back.
    a.controller->setContentRect(Rectangle{0, -110, 640, 2110}, true);
    frames(5);
    EXPECT_EQ(a.y(), -110);
    EXPECT_FALSE(moving(*a.controller));
    EXPECT_EQ(takeEvents(), Events{"MotionStopped"});
    // With the top back at 0 the window is 110 units outside again, and the spring closes the gap.
    a.controller->setContentRect(Rectangle{0, 0, 640, 2000}, true);
    for (int i = 0; i < 100 && moving(*a.controller); ++i) frames(1);
    EXPECT_EQ(a.y(), 0);
    EXPECT_EQ(takeEvents(), (Events{"ScrollMoveStop", "MotionStopped"}));
}

TEST_F(ScrollControllerTest, TapsClickAndDragsDoNot) {
    auto a = vertical();
    auto button = box(0, 200, 640, 100);
    a.content->addChild(button);
    int clicks = 0;
    button->addEventListener(MouseEvent::CLICK, [&] { ++clicks; });

    loop().advance(4);
    press(320, 250);  // at rest, no travel
    // No frame runs between press and release, so no scrolling step gets in the way of the click.
    release(320, 250);
    EXPECT_EQ(clicks, 1);

    loop().advance(4);
    press(320, 250);  // 20 units within one frame: under the blocker's threshold
    moveTo(320, 230);
    release(320, 230);
    EXPECT_EQ(clicks, 2);
    // Lets the motion left by the short move run out before the next drag begins.
    frames(20);

    drag({10, 10, 10, 10});  // more than 30 units: the blocker takes the release
    // The blocker shows up as an extra child of the container; without it the release check below
    // would prove nothing.
    ASSERT_GT(a.container->numChildren(), 3);
    release(320, fingerY);
    EXPECT_EQ(clicks, 2);

    // A press while the content glides reaches no button and stops the glide.
    frames(1);
    // The glide has to be running still, or the press below would be an ordinary tap.
    ASSERT_NE(a.controller->speed().y, 0);
    const double y = a.y();
    press(320, 250);
    release(320, 250);
    EXPECT_EQ(clicks, 2);
    frames(10);
    // The same press that was withheld from the button also ended the glide, so ten frames later
    // the window has not moved.
    EXPECT_EQ(a.y(), y);
}

TEST_F(ScrollControllerTest, PartnersHoldUntilOneTravelsFiftyUnitsAlongItsAxis) {
    ScrollArea outer(stage, {0, 0, 640, 800}, 640, 5000);
    outer.controller->setHorizontalScrollingEnabled(false);
    outer.attach();
    // A horizontal strip inside the vertical list.
    auto strip = box(0, 100, 640, 400);
    auto stripContent = box(0, 0, 3000, 400);
    strip->addChild(stripContent);
    outer.content->addChild(strip);
    ScrollController inner;
    inner.setVerticalScrollingEnabled(false);
    inner.addScrollControll(stripContent, strip, Rectangle{0, 0, 640, 400});
    // Each controller is told about the other, so whichever wins can release its partner.
    outer.controller->addPartnerScroller(inner);
    inner.addPartnerScroller(*outer.controller);
    record(inner);

    drag({0});
    // The finger travels 10 to 60 units up but stays 20 to the side, so the strip never gets near
    // its own 50. At 350 the travel is exactly 50 and both still hold.
    for (double y : {390.0, 380.0, 370.0, 360.0, 350.0, 340.0}) {
        moveTo(300, y);  // a little sideways, mostly up
        frames(1);
        EXPECT_EQ(outer.y(), 0) << y;
        EXPECT_EQ(inner.scrollPosition().x, 0) << y;
    }
    // The vertical list passed 50 units on the sixth step; the strip was released and stopped.
    EXPECT_FALSE(inner.touchingScreen());
    EXPECT_TRUE(outer.controller->touchingScreen());
    moveTo(300, 320);
    frames(1);
    // The 60 units spent on the decision are not caught up; the list moves by the 20 since then.
    EXPECT_EQ(outer.y(), 20);
    EXPECT_EQ(inner.scrollPosition().x, 0);
    EXPECT_FALSE(moving(inner));
    EXPECT_EQ(takeEvents(), (Events{"ScrollMoveStop", "MotionStopped"}));
}

TEST_F(ScrollControllerTest, StopPropagationHidesAcceptedPressesFromLaterStageListeners) {
    int before = 0, after = 0;
    // Stage listeners run in the order they were added. This one comes before the controller's and
    // the other after it, which is why only the second can be cut off.
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&] { ++before; });
    ScrollArea a(stage, {0, 0, 640, 500}, 640, 2000);
    a.controller->addScrollControll(a.content, a.container, a.viewport, std::nullopt, -1, true);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&] { ++after; });
    press(320, 100);
    release(320, 100);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    press(320, 900);  // outside the area: not accepted, not hidden
    release(320, 900);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(ScrollControllerTest, PausedControllerHoldsStillUntilAPressAfterResuming) {
    auto a = vertical();
    drag({20, 20});
    const double y = a.y();
    a.controller->pauseScrolling();
    moveTo(320, fingerY - 100);
    release(320, fingerY - 100);
    frames(20);
    EXPECT_EQ(a.y(), y);
    // The release came while the controller was paused and was not taken in, so it still counts
    // the finger as down. The next press and release after resuming put that right.
    EXPECT_TRUE(a.controller->touchingScreen());
    a.controller->resumeScrolling();
    press(320, 300);
    release(320, 300);
    EXPECT_FALSE(a.controller->touchingScreen());
    frames(20);
    EXPECT_FALSE(moving(*a.controller));
}

TEST_F(ScrollControllerTest, LeavingTheAreaEndsTheDrag) {
    auto a = vertical();
    drag({10, 10});  // short of the blocker, which would cover the stage
    ASSERT_TRUE(a.controller->touchingScreen());
    moveTo(320, 700);  // below the 500-high area
    EXPECT_FALSE(a.controller->touchingScreen());

    // A release outside the window ends it too.
    drag({20, 20});
    ASSERT_TRUE(a.controller->touchingScreen());
    release(320, 1200);
    EXPECT_FALSE(a.controller->touchingScreen());
}

// --- Animated scrolling and paging

TEST_F(ScrollControllerTest, AnimatedScrollMovesEachAxisAtItsOwnSpeed) {
    struct Case {
        double x, y;
        int framesX, framesY;  // 16 ms frames until each axis arrives
    };
    // The speed is distance / 150, at most 8 units per ms. 300 units go at 2, or 32 a frame, and
    // arrive in frame 10; 3000 units are capped at 8, or 128 a frame, and arrive in frame 24.
    for (const Case& c : {Case{0, 300, 0, 10}, Case{0, 3000, 0, 24}, Case{300, 3000, 10, 24}}) {
        SCOPED_TRACE(c.y + c.x);
        ScrollArea a(stage, {0, 0, 640, 500}, 5000, 10000);
        a.attach();
        record(*a.controller);
        a.controller->scrollToXY(c.x, c.y, true);
        for (int f = 1; f <= std::max(c.framesX, c.framesY); ++f) {
            frames(1);
            const double vx = std::min(8.0, c.x / 150), vy = std::min(8.0, c.y / 150);
            // The last step is cut to the target: nine frames make 288, and the tenth would
            // overshoot to 320.
            EXPECT_EQ(a.x(), std::min(c.x, vx * 16 * f)) << f;
            EXPECT_EQ(a.y(), std::min(c.y, vy * 16 * f)) << f;
        }
        EXPECT_TRUE(takeEvents().empty());
        // The end is noticed one frame after the slower axis arrives, so the events come a frame
        // later than the final position.
        frames(1);
        EXPECT_EQ(takeEvents(), (Events{"forcedMotionStopped", "ScrollMoveStop", "MotionStopped"}));
        EXPECT_FALSE(moving(*a.controller));
        a.controller->removeScrollControll();
        stage->removeChild(a.container);
    }
}

TEST_F(ScrollControllerTest, AnimatedScrollEndsAfterAJumpOnAnAxisThatHadNoDistance) {
    ScrollArea a(stage, {0, 0, 640, 500}, 5000, 10000);
    a.attach();
    record(*a.controller);
    a.controller->scrollToXY(0, 600, true);
    // 600 units go at 4 per ms, so three frames bring the window to 192 with the animation well
    // under way.
    frames(3);
    a.controller->scrollToXY(200, a.y());  // moves x, whose speed is 0
    frames(30);
    // Unlike a glide, an animated scroll survives the jump. It carries y on to 600 and ends with x
    // at its own target of 0, not at the jump's 200.
    EXPECT_EQ(a.x(), 0);
    EXPECT_EQ(a.y(), 600);
    EXPECT_FALSE(moving(*a.controller));
    EXPECT_EQ(takeEvents(), (Events{"forcedMotionStopped", "ScrollMoveStop", "MotionStopped"}));
}

TEST_F(ScrollControllerTest, PagingSnapsToPages) {
    struct Case {
        std::vector<double> steps;  // finger moves to the left, one per frame
        int rest;                   // still frames before the release
        double page;
        bool pageChange;
    };
    // A page is 640 wide. With speed left, 200 units are enough for the next page; at rest the
    // nearer page wins, so 200 falls back and 400, past the middle at 320, goes on.
    const std::vector<Case> cases = {
        {{40, 40, 40, 40, 40}, 0, 1, true},                    // 200, positive speed
        {{40, 40, 40, 40, 40}, 8, 0, false},                   // 200, speed 0
        {{40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 8, 1, true},  // 400
        {{40, 40, 40, 40, 40, -50, -50}, 0, 0, false},         // 100, negative speed: no page -1
    };
    for (const Case& c : cases) {
        ScrollArea a(stage, {0, 0, 640, 500}, 1920, 500);
        a.controller->setVerticalScrollingEnabled(false);
        a.controller->setPagingEnabled(true);
        a.attach();
        record(*a.controller);
        loop().advance(4);
        double x = 600;
        press(x, 200);
        frames(1);
        for (double s : c.steps) {
            x -= s;
            moveTo(x, 200);
            frames(1);
        }
        frames(c.rest);
        release(x, 200);
        // The page is settled by the release itself, before a single frame of the snap has run.
        EXPECT_EQ(a.controller->currentPage().x, c.page);
        for (int i = 0; i < 100 && moving(*a.controller); ++i) frames(1);
        EXPECT_EQ(a.x(), 640 * c.page);
        Events expected;
        // The event comes first, and only when the page differs from the one before; the snap's
        // own events follow either way.
        if (c.pageChange) expected.push_back("PageChange");
        expected.insert(expected.end(), {"forcedMotionStopped", "ScrollMoveStop", "MotionStopped"});
        EXPECT_EQ(takeEvents(), expected);
        a.controller->removeScrollControll();
        stage->removeChild(a.container);
    }
}

TEST_F(ScrollControllerTest, PressDuringASnapIsIgnored) {
    ScrollArea a(stage, {0, 0, 640, 500}, 1920, 500);
    a.controller->setVerticalScrollingEnabled(false);
    a.controller->setPagingEnabled(true);
    a.attach();
    a.controller->scrollToPage(2, false);
    EXPECT_EQ(a.x(), 1280);
    loop().advance(4);
    press(300, 200);
    // Moving right by 100 in one frame is capped at 64, which takes the window from 1280 to 1216.
    // That is still nearest page 2, so it is the backward speed that picks page 1.
    moveTo(400, 200);
    frames(1);
    release(400, 200);  // snaps to page 1
    EXPECT_EQ(a.controller->currentPage().x, 1);
    press(300, 200);
    // The engine refuses the press while it is snapping, and accepts the same press once the
    // motion has ended.
    EXPECT_FALSE(a.controller->touchingScreen());
    release(300, 200);
    for (int i = 0; i < 100 && moving(*a.controller); ++i) frames(1);
    press(300, 200);
    EXPECT_TRUE(a.controller->touchingScreen());
}

}  // namespace
}  // namespace qx::test
