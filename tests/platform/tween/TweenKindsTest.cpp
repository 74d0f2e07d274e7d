/*
 * Runs tweens on the kinds of property that are more than a single number moving to its end: scale
 * and rotation about a centre, circles, frame labels, bezier curves and paths through points. A
 * test starts a tween, moves the fixture's virtual clock with advance(), and compares what the
 * target shows with values worked out by hand. Where a tween names no ease, the fixture's linear
 * default applies, so half the time means half the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TweenFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace qx::test {
namespace {

class TweenKindsTest : public TweenFixture {
protected:
    // A 100 x 40 box with its top-left corner at (10, 20) of the parent.
    static std::shared_ptr<Sprite> box() {
        // The drawn rectangle gives the sprite its size, and so its centre: (50, 20) inside the
        // box, which is (60, 40) in the parent while scale is 1 and rotation 0.
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, 100, 40);
        s->graphics().endFill();
        s->setX(10);
        s->setY(20);
        return s;
    }
    // The box's centre in its parent's coordinates.
    static Point centre(const Sprite& s) { return s.matrix().transformPoint({50, 20}); }
};

TEST_F(TweenKindsTest, ScaleAndRotationAboutTheCentreKeepItInPlace) {
    auto s = box();
    // Keeping the centre at 60 while the scale doubles forces x to move as well: 60 - 50 x 2 = -40
    // at the end.
    Tween::to(s, 1, {{"scaleAroundCenter", 2}});
    advance(500);
    EXPECT_NEAR(s->scaleX(), 1.5, 1e-9);
    EXPECT_NEAR(centre(*s).x, 60, 1e-9);
    EXPECT_NEAR(centre(*s).y, 40, 1e-9);
    advance(500);
    EXPECT_EQ(s->scaleY(), 2);
    EXPECT_NEAR(s->x(), -40, 1e-9);

    auto r = box();
    // A from tween shows its start values before any time passes, so the turned and narrowed box
    // is checked without an advance.
    Tween::from(r, 1, {{"rotationAroundCenter", 90}, {"scaleXAroundCenter", 0.5}});
    EXPECT_NEAR(r->rotation(), 90, 1e-9);
    EXPECT_NEAR(centre(*r).x, 60, 1e-9);
    EXPECT_NEAR(centre(*r).y, 40, 1e-9);
    advance(1000);
    EXPECT_EQ(r->rotation(), 0);
    EXPECT_NEAR(r->x(), 10, 1e-9);
    EXPECT_NEAR(r->y(), 20, 1e-9);
}

TEST_F(TweenKindsTest, ACircleMovesXAndYFromTheCurrentAngle) {
    target->values["x"] = 110;  // angle 0 on a circle of radius 10 around (100, 50)
    target->values["y"] = 50;
    // The sweep is 180 degrees from angle 0, so half time is 90 degrees: (100, 50 + 10).
    Tween::to(t(), 1, {TweenProperty::circle(100, 50, 10, 180)});
    advance(500);
    EXPECT_NEAR((*target)["x"], 100, 1e-9);
    EXPECT_NEAR((*target)["y"], 60, 1e-9);  // clockwise: down first
    advance(500);
    EXPECT_NEAR((*target)["x"], 90, 1e-9);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
}

TEST_F(TweenKindsTest, AnXTweenTakesACircleOver) {
    target->values["x"] = 110;
    target->values["y"] = 50;
    bool circled = false;
    Tween::to(t(), 1, {TweenProperty::circle(100, 50, 10, 180)}, {.onComplete = [&] { circled = true; }});
    advance(250);
    // The circle moves x too, so this tween takes x from it. The circle's completion must then
    // stay silent although its full second goes by.
    Tween::to(t(), 1, {{"x", 0}});
    advance(1000);
    EXPECT_FALSE(circled);
    EXPECT_EQ((*target)["x"], 0);
}

TEST_F(TweenKindsTest, FramesByLabel) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(20);
    clip->addFrameLabel("win", 11);
    clip->gotoAndStop(1);
    Tween::to(clip, 1, {{"frameLabel", "win"}});
    // From frame 1 to the label's frame 11 is ten frames, so half time shows 1 + 5 = 6.
    advance(500);
    EXPECT_EQ(clip->currentFrame(), 6);
    advance(500);
    EXPECT_EQ(clip->currentFrame(), 11);

    // An unknown label and a target without frames each give one warning, and neither call moves
    // the clip.
    Tween::to(clip, 1, {{"frameLabel", "missing"}});
    Tween::to(t(), 1, {{"frameLabel", "win"}});  // not a clip
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(clip->currentFrame(), 11);
}

TEST_F(TweenKindsTest, BezierPathsBendThroughTheirControls) {
    Tween::to(t(), 1, {TweenProperty::bezier("x", {100}, 0), TweenProperty::bezier("y", {0, 90}, 30)});
    advance(500);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);     // (0 + 2 x 100 + 0) / 4
    EXPECT_NEAR((*target)["y"], 37.5, 1e-9);   // (0 + 3 x 0 + 3 x 90 + 30) / 8
    advance(500);
    EXPECT_EQ((*target)["x"], 0);
    EXPECT_EQ((*target)["y"], 30);

    // In a from tween the path runs backwards: it starts at the end value 300 and returns to the 0
    // that x had.
    Tween::from(t(), 1, {TweenProperty::bezier("x", {100, 200}, 300)});
    EXPECT_EQ((*target)["x"], 300);
    advance(1000);
    EXPECT_EQ((*target)["x"], 0);
}

TEST_F(TweenKindsTest, ThroughPathsPassEveryValueOnAnEvenPace) {
    // Without an ease every piece takes an equal share: x's three pieces a second each, y's two
    // pieces 1.5 s each.
    Tween::to(t(), 3, {TweenProperty::bezierThrough("x", {100, 40}, 0, 1.5), TweenProperty::bezierThrough("y", {10}, 30, 0)},
              {.ease = "linear"});
    advance(375);
    // y's first piece lasts 1500 ms, so 375 ms is t = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 =
    // 0.15625 of the way to 10.
    EXPECT_NEAR((*target)["y"], 10 * 0.15625, 0.1) << "curviness 0: along the straight line to 10, easing in";
    advance(625);
    EXPECT_NEAR((*target)["x"], 100, 1e-9);
    advance(500);
    // This is the middle of x's second piece, where a straight line would give exactly 70.
    EXPECT_GT((*target)["x"], 70) << "the curve swings out past the straight line between 100 and 40";
    advance(500);
    EXPECT_NEAR((*target)["x"], 40, 1e-9);
    advance(1000);
    EXPECT_EQ((*target)["x"], 0);
    EXPECT_EQ((*target)["y"], 30);

    // Backwards from the values: the same points in reverse order.
    Tween::from(t(), 2, {TweenProperty::bezierThrough("x", {50}, 200, 1)}, {.ease = "linear"});
    EXPECT_EQ((*target)["x"], 200);
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    advance(1000);
    EXPECT_EQ((*target)["x"], 0);
}

TEST_F(TweenKindsTest, KillingByKindReachesTheMovedProperties) {
    auto s = box();
    Tween::to(s, 1, {{"scaleAroundCenter", 2}, {"alpha", 0}});
    advance(500);
    // The kind's name stands for the properties it moves. Scale stays at its halfway 1.5, while
    // alpha in the same tween runs on to 0.
    Tween::killTweensOf(s, {"scaleAroundCenter"});
    advance(500);
    EXPECT_NEAR(s->scaleX(), 1.5, 1e-9);
    EXPECT_EQ(s->alpha(), 0);
}

}  // namespace
}  // namespace qx::test
