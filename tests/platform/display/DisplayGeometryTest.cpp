/*
 * Checks where display objects lie rather than how they look: point mapping, bounds, hit testing,
 * perspective, matrices and tween properties are compared with numbers worked out by hand. The
 * tests build small trees, often under the fixture's stage, set transforms and read the result
 * back through calls such as localToGlobal, getBounds or hitTestPoint. Boxes come from a helper
 * taking a name, a position and a size, where the position belongs to the object and not to its
 * drawing. Calls that are expected to be refused are checked through their return value, the
 * unchanged property or the messages collected in warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"

namespace qx {
namespace {

using test::DisplayFixture;

// Compares with a tolerance of 1e-6, since the values pass through chains of matrix products. The
// checks do not stop the test, so one failure reports all the wrong sides at once, with the label
// telling which call it was.
void expectRect(const Rectangle& r, double x, double y, double w, double h, const std::string& what = "") {
    EXPECT_NEAR(r.x, x, 1e-6) << what;
    EXPECT_NEAR(r.y, y, 1e-6) << what;
    EXPECT_NEAR(r.width, w, 1e-6) << what;
    EXPECT_NEAR(r.height, h, 1e-6) << what;
}

class DisplayGeometryTest : public DisplayFixture {};

TEST_F(DisplayGeometryTest, PointsMapThroughEveryAncestor) {
    auto outer = stage->addChild(std::make_shared<Sprite>());
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setX(10);
    inner->setRotation(90);
    // With y pointing down, a turn of 90 takes (5, 0) to (0, 5). Inner's offset makes that (10, 5)
    // in outer, which doubles it to (20, 10) and moves it to (120, 60).
    const Point g = inner->localToGlobal({5, 0});  // 5 along inner's x = 5 down in outer
    EXPECT_NEAR(g.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(g.y, 50 + 2 * 5, 1e-9);
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(DisplayGeometryTest, BoundsAreMeasuredInAnyTargetsCoordinates) {
    auto parent = stage->addChild(std::make_shared<Sprite>());
    parent->setX(100);
    parent->setScaleX(2);
    auto child = parent->addChild(box("child", 10, 20, 30, 40));
    auto sibling = stage->addChild(std::make_shared<Sprite>());
    sibling->setY(-10);

    // In its own coordinates the box starts at 0, 0, because its position of 10, 20 applies only
    // from the parent upwards.
    expectRect(child->getBounds(child), 0, 0, 30, 40, "own");
    expectRect(child->getBounds(parent), 10, 20, 30, 40, "parent");
    // The parent's scale applies to the child's offset as well as its size: x is 100 + 2 * 10 =
    // 120 and the width 2 * 30 = 60. The height keeps its 40, as only x is scaled.
    expectRect(child->getBounds(stage), 120, 20, 60, 40, "stage");
    // A null target means the coordinates of the root, which here agree with the stage's.
    expectRect(child->getBounds(nullptr), 120, 20, 60, 40, "root");
    // The sibling is no ancestor, so the rectangle goes up to the stage and back down through the
    // sibling's inverse: y is 20 - (-10) = 30.
    expectRect(child->getBounds(sibling), 120, 30, 60, 40, "sibling");
    expectRect(parent->getBounds(stage), 120, 20, 60, 40, "the parent's own");
    // width() includes the object's own scale but not its ancestors': the parent reports 60, while
    // the child inside it still reports 30.
    EXPECT_NEAR(parent->width(), 60, 1e-9);
    EXPECT_NEAR(child->width(), 30, 1e-9);

    child->setRotation(45);
    // Bounds are the upright rectangle around the turned corners, so both sides add to the width:
    // (30 + 40) / sqrt(2) is about 49.5.
    EXPECT_NEAR(child->getBounds(parent).width, (30 + 40) / std::sqrt(2.0), 1e-6);
}

TEST_F(DisplayGeometryTest, LinesCountInBoundsButNotInRect) {
    auto s = std::make_shared<Shape>();
    // A line of thickness 10 lies half on either side of its path. It adds 5 on every side, so the
    // bounds run from -5 to 105 across, while getRect() keeps to the path.
    s->graphics().lineStyle(10, 0);
    s->graphics().drawRect(0, 0, 100, 50);
    expectRect(s->getBounds(s), -5, -5, 110, 60, "bounds");
    expectRect(s->getRect(s), 0, 0, 100, 50, "rect");
}

TEST_F(DisplayGeometryTest, SettingTheSizeScalesTheObject) {
    auto c = std::make_shared<Sprite>();
    c->addChild(box("a", 0, 0, 50, 20));
    c->addChild(box("b", 50, 20, 50, 20));
    // The two boxes touch corner to corner and span 100 by 40, so a width of 300 means a scale of
    // 3 and a height of 20 a scale of 0.5.
    c->setWidth(300);
    c->setHeight(20);
    EXPECT_NEAR(c->scaleX(), 3, 1e-9);
    EXPECT_NEAR(c->scaleY(), 0.5, 1e-9);
    EXPECT_NEAR(c->width(), 300, 1e-9);
    // Nothing to stretch, or a size that is not one: left as it was.
    auto empty = std::make_shared<Sprite>();
    // With no content the width is 0 at any scale, so no scale could reach 100 and dividing by the
    // width must be avoided.
    empty->setWidth(100);
    c->setWidth(std::nan(""));
    c->setWidth(-1);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_NEAR(c->scaleX(), 3, 1e-9);
    // Three calls had no effect but there are two messages, so not every ignored size is reported.
    EXPECT_EQ(warnings.messages.size(), 2u);
}

TEST_F(DisplayGeometryTest, AScrollWindowShowsItsRectangleAtTheOrigin) {
    auto list = stage->addChild(std::make_shared<Sprite>());
    list->setX(10);
    list->addChild(box("rows", 0, 0, 100, 1000));
    // The window covers rows 300 to 500 of the content. Its top left corner lands on the list's
    // own position, and the bounds shrink from 1000 high to the window's 200.
    list->setScrollRect(Rectangle{0, 300, 100, 200});
    expectRect(list->getBounds(stage), 10, 0, 100, 200, "window");
    EXPECT_NEAR(list->height(), 200, 1e-9);
    // Point mapping takes the scroll offset into account too: local y 300 is the window's top edge
    // and comes out at the list's y of 0.
    const Point rowTop = list->localToGlobal({0, 300});
    EXPECT_NEAR(rowTop.x, 10, 1e-9);
    EXPECT_NEAR(rowTop.y, 0, 1e-9);
}

TEST_F(DisplayGeometryTest, ShapeHitsFollowTransformsWindowsAndMasks) {
    struct Case {
        std::string name;
        std::function<DisplayObjectPtr(Stage&)> build;  // returns the object tested
        Point at;
        bool hit;
    };
    // Ten wide at a scale of 5 covers x from 100 to 150, so 140 hits although it lies outside the
    // unscaled box, and 151 misses.
    auto scaled = [](Stage& s) {
        auto o = s.addChild(box("o", 100, 100, 10, 10));
        o->setScaleX(5);
        return o;
    };
    auto turned = [](Stage& s) {
        auto o = s.addChild(box("o", 100, 100, 50, 10));
        o->setRotation(90);  // now runs from (90, 100) down to (100, 150)
        return o;
    };
    // Content rows 500 to 600 appear at 0 to 100. The point (50, 50) therefore meets row 550,
    // while (50, 150) would meet row 650, which exists but lies outside the window.
    auto windowed = [](Stage& s) {
        auto o = s.addChild(std::make_shared<Sprite>());
        o->addChild(box("rows", 0, 0, 100, 1000));
        o->setScrollRect(Rectangle{0, 500, 100, 100});
        return o;
    };
    // The box ends at 100, 100, which is the circle's centre. (90, 90) is in both, (10, 10) is in
    // the box but about 127 from the centre, and (120, 120) is in the circle but past the box.
    auto masked = [](Stage& s) {
        auto o = s.addChild(box("o", 0, 0, 100, 100));
        auto m = s.addChild(std::make_shared<Shape>());
        m->graphics().beginFill(0);
        m->graphics().drawCircle(100, 100, 50);
        o->setMask(m);
        return o;
    };
    // Flat, the card would reach from 220 to 420. The cosine of 60 degrees is 0.5, so it now
    // covers roughly 270 to 370: 330 still hits and 410 no longer does.
    auto turnedAway = [](Stage& s) {
        auto card = s.addChild(std::make_shared<Sprite>());
        card->setX(320);
        card->addChild(box("face", -100, 0, 200, 100));
        card->setRotationY(60);  // about half as wide, seen in perspective
        return card;
    };
    const std::vector<Case> cases{
        {"scaled: inside the stretched part", scaled, {140, 105}, true},
        {"scaled: beyond it", scaled, {151, 105}, false},
        {"turned: along its new direction", turned, {95, 140}, true},
        {"turned: where it was before", turned, {140, 105}, false},
        {"window: content shown at the top", windowed, {50, 50}, true},
        {"window: content scrolled out of view", windowed, {50, 150}, false},
        {"mask: where both overlap", masked, {90, 90}, true},
        {"mask: outside the mask", masked, {10, 10}, false},
        {"mask: outside the object", masked, {120, 120}, false},
        {"3D turn: near the middle", turnedAway, {330, 50}, true},
        {"3D turn: where the edge was", turnedAway, {410, 50}, false},
    };
    for (const auto& k : cases) {
        // A fresh stage for each case keeps objects and masks of earlier cases from affecting the
        // hit.
        Stage s;
        auto o = k.build(s);
        EXPECT_EQ(o->hitTestPoint(k.at.x, k.at.y, true), k.hit) << k.name;
    }
}

TEST_F(DisplayGeometryTest, PerspectiveKeepsTheTurningAxisAndNarrowsTheCard) {
    auto card = stage->addChild(std::make_shared<Sprite>());
    card->setX(320);
    card->setY(500);
    card->addChild(box("face", -100, -50, 200, 100));
    // The side edges end up 50 to either side of the axis and about 87 nearer or farther than it.
    // Without perspective the width would be exactly 100, so the checks below leave some room
    // around that.
    card->setRotationY(60);
    const Rectangle b = card->getBounds(stage);
    EXPECT_NEAR(b.x + b.width / 2, 320, 15);  // the near half grows, the far one shrinks
    EXPECT_GT(b.width, 90);
    EXPECT_LT(b.width, 120);
    EXPECT_GT(b.height, 100);  // the near edge is taller than the card
    // Points with x = 0 lie on the turning axis and keep their depth, so perspective leaves them
    // in place: 500 + 40 = 540.
    const Point axis = card->localToGlobal({0, 40});
    EXPECT_NEAR(axis.x, 320, 1e-9);
    EXPECT_NEAR(axis.y, 540, 1e-9);
}

TEST_F(DisplayGeometryTest, TheProjectionCentreMovesTheVanishingPointOfTurnedObjectsOnly) {
    auto card = stage->addChild(std::make_shared<Sprite>());
    card->setX(100);
    card->setY(200);
    card->addChild(box("face", -50, -50, 100, 100));
    // Unturned: a projection centre changes nothing.
    const Point flat = card->localToGlobal({50, 50});
    card->setProjectionCenter(Point{320, 568});
    EXPECT_NEAR(card->localToGlobal({50, 50}).x, flat.x, 1e-9);
    EXPECT_NEAR(card->localToGlobal({50, 50}).y, flat.y, 1e-9);

    // Turned: the corner seen from the centre differs from the corner seen from the card.
    card->setRotationY(-40);
    card->setZ(60);
    // The centre set above is still in force and has to be cleared first, or both measurements
    // would use the same vanishing point.
    card->setProjectionCenter(std::nullopt);
    const Point own = card->localToGlobal({50, 50});
    card->setProjectionCenter(Point{320, 568});
    const Point centred = card->localToGlobal({50, 50});
    EXPECT_GT(std::abs(centred.x - own.x), 1);
    EXPECT_GT(std::abs(centred.y - own.y), 1);
    // Pushed back, a point moves towards the vanishing point: the card's origin towards the centre.
    const Point origin = card->localToGlobal({0, 0});
    // Perspective shrinks distances from the vanishing point by focal length / (focal length +
    // depth). The origin does not move when the card turns, so its depth is just the z of 60, and
    // its offset of (-220, -368) from the centre is multiplied by k.
    const double k = DisplayObject::FOCAL_LENGTH / (DisplayObject::FOCAL_LENGTH + 60);
    EXPECT_NEAR(origin.x, 320 + (100 - 320) * k, 1e-6);
    EXPECT_NEAR(origin.y, 568 + (200 - 568) * k, 1e-6);
    // Set back to none, the card's own position is the vanishing point again.
    card->setProjectionCenter(std::nullopt);
    EXPECT_NEAR(card->localToGlobal({50, 50}).x, own.x, 1e-9);
    // The origin now is the vanishing point, so its offset is zero and the depth of 60 cannot
    // shift it.
    EXPECT_NEAR(card->localToGlobal({0, 0}).x, 100, 1e-9);
}

TEST(MatrixTest, ComposesInvertsAndDecomposes) {
    const Matrix m = Matrix::scaling(2, 3).concat(Matrix::rotation(0.5)).concat(Matrix::translation(7, -4));
    const Point p{1.5, -2};
    const Point q = m.transformPoint(p);
    const Point back = m.inverted()->transformPoint(q);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    // A scale of 0 flattens the plane and cannot be undone, so inverted() gives an empty result.
    // Callers must check it before dereferencing unless, as above, the matrix is known to be
    // invertible.
    EXPECT_FALSE(Matrix::scaling(0, 1).inverted());

    Matrix perspective(1, 0.2, 0.1, 1, 5, 6);
    // Non-zero u and v make the mapping projective, so the inverse has to undo more than the six
    // affine values.
    perspective.u = 0.001;
    perspective.v = -0.002;
    const Point pq = perspective.inverted()->transformPoint(perspective.transformPoint(p));
    EXPECT_NEAR(pq.x, p.x, 1e-9);
    EXPECT_NEAR(pq.y, p.y, 1e-9);

    // Position, scale, turn and mirror come back out of a matrix.
    Shape s;
    // The second matrix mirrors x, and the third has a skew (c = 0.5) that scale and rotation
    // alone cannot hold. The same shape is used for all three, so nothing of the previous matrix
    // may linger.
    for (const Matrix& given : {m, Matrix(-1, 0, 0, 1, 3, 4), Matrix(1, 0, 0.5, 1, 0, 0)}) {
        s.setMatrix(given);
        const Matrix out = s.matrix();
        for (auto [x, y] : {std::pair{given.a, out.a}, {given.b, out.b}, {given.c, out.c}, {given.d, out.d},
                            {given.tx, out.tx}, {given.ty, out.ty}})
            EXPECT_NEAR(x, y, 1e-9);
    }
}

TEST_F(DisplayGeometryTest, TweensReachEveryPropertyByName) {
    auto o = box("o", 0, 0, 100, 50);
    const std::vector<std::pair<std::string, double>> props{
        {"x", 12},           {"y", -3},          {"z", 40},          {"scaleX", 0.5},     {"scaleY", 2},
        {"rotation", 30},    {"rotationX", 10},  {"rotationY", -20}, {"alpha", 0.25},     {"visible", 0},
        {"redMultiplier", 0.5}, {"greenMultiplier", 0.6}, {"blueMultiplier", 0.7}, {"alphaMultiplier", 0.8},
        {"redOffset", 10},   {"greenOffset", 20}, {"blueOffset", 30}, {"alphaOffset", -40},
    };
    for (const auto& [name, value] : props) {
        EXPECT_TRUE(o->setTweenProperty(name, value)) << name;
        // -999 is none of the values set, so a getter that returns true without writing its result
        // is caught.
        double read = -999;
        EXPECT_TRUE(o->getTweenProperty(name, read)) << name;
        EXPECT_NEAR(read, value, 1e-9) << name;
    }
    // A new box is needed because o is already scaled and turned by the loop. Here a width of 300
    // on a content of 100 gives exactly 3.
    auto flat = box("flat", 0, 0, 100, 50);
    EXPECT_TRUE(flat->setTweenProperty("width", 300));
    EXPECT_NEAR(flat->scaleX(), 3, 1e-9);
    double h = 0;
    EXPECT_TRUE(flat->getTweenProperty("height", h));
    EXPECT_NEAR(h, 50, 1e-9);
    // The offset written by name is the same value that the colour transform holds, not a separate
    // copy kept for tweens.
    EXPECT_NEAR(o->colorTransform().blueOffset, 30, 1e-9);
    // A name this object does not know is answered with false by both calls, without an exception.
    EXPECT_FALSE(o->setTweenProperty("frame", 3));
    EXPECT_FALSE(o->getTweenProperty("frame", h));
    // A value that is not a number leaves the property as it was.
    o->setTweenProperty("x", std::nan(""));
    // 12 is the value from the loop above; the properties set after it did not disturb x.
    EXPECT_EQ(o->x(), 12);
}

}  // namespace
}  // namespace qx
