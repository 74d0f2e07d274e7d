/*
 * Checks that a repainter asks for a paint when something visible on the stage changes, and that
 * painting only the asked area leaves the same pixels as painting everything. The fixture plays
 * the window: the repainter's asks are merged into one area, a zero timeout paints that area into
 * a bitmap, and each painted area is recorded. Tests change the tree, advance the loop by a frame
 * or more, then look at the number of paints, their areas and the pixels. Tests that swap the
 * surface also give the repainter a placement of the same size.
 */
#include "platform/display/StageRepainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/TextField.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace qx {
namespace {

using test::DisplayFixture;

// Whether inner lies inside outer.
bool inside(const Rectangle& inner, const Rectangle& outer) {
    // Shared edges count as inside.
    return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// A stage shown through a repainter on a window stand-in that keeps its pixels and, as the
// toolkit does, paints what it was asked for once the loop's pass is over, all asks of a pass
// in one paint.
class StageRepainterTest : public DisplayFixture {
protected:
    // The callback only notes the area; painting reads the surface member later, so a test may
    // replace the bitmap between frames.
    StageRepainterTest()
        : surface(std::make_shared<BitmapData>(stage->stageWidth(), stage->stageHeight(), false, 0)),
          repainter(*stage, [this](const Rectangle& area) { ask(area); }) {}
    // Tweens are stopped for all objects at once, so none is left running into the next test.
    ~StageRepainterTest() override { Tween::killAll(); }

    void ask(const Rectangle& area) {
        // pending tells whether asked still waits for its paint, so it has to be read before the
        // timer is set. Asks for {0, 0, 10, 10} and {20, 0, 10, 10} in one pass become one paint
        // of {0, 0, 30, 10}; after that paint the next ask starts afresh instead of growing the
        // old area.
        asked = pending.active() ? asked.unionWith(area) : area;
        if (!pending.active()) pending = loop().setTimeout(0, [this] { paintAsked(); });
    }
    void paintAsked() {
        painted.push_back(asked);
        // The hook runs before the pixels are drawn but in the same turn, so it sees the tree in
        // the state this paint will show.
        if (onPaint) onPaint();
        if (ratio == 1)
            repainter.paint(*surface, asked);
        else
            repainter.paintWindow(*surface, asked, ratio);
    }
    // The paints over a few frames.
    int repaintsOverFrames() {
        // Earlier paints are dropped first, so the result counts only those of the next 100 ms.
        painted.clear();
        loop().advance(100);
        return static_cast<int>(painted.size());
    }
    // Whether the window shows what a whole paint of the stage shows.
    ::testing::AssertionResult showsTheStage() const {
        // A second repainter with the same placement paints the same stage from nothing, and its
        // pixels are the expected ones. The surface must have the placement's size, as both pixel
        // lists are walked with one index.
        const StageRepainter::Placement& p = repainter.placement();
        BitmapData whole(p.width, p.height, false, 0);
        // It needs no callback, since it is told to paint directly and never waits for a frame.
        StageRepainter fresh(*stage, nullptr);
        fresh.setPlacement(p);
        fresh.paint(whole);
        const auto expected = whole.getPixels32();
        const auto actual = surface->getPixels32();
        // The match is exact, without tolerance. The index is turned back into a place for the
        // message: at a width of 400, index 810 is pixel (10, 2).
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (actual[i] != expected[i])
                return ::testing::AssertionFailure()
                       << "pixel (" << i % p.width << ", " << i / p.width << ") differs from a whole paint";
        return ::testing::AssertionSuccess();
    }

    BitmapDataPtr surface;
    StageRepainter repainter;
    // Kept as a member so that ask() can see whether a paint is already on its way.
    Timer pending;
    // Meant for the next paint while pending is active; afterwards it is only the last area
    // painted.
    Rectangle asked;
    std::vector<Rectangle> painted;
    std::function<void()> onPaint;
    // The window's pixels per unit of its painter.
    double ratio = 1;
};

TEST_F(StageRepainterTest, TheFirstFrameIsPaintedAndFramesWithoutChangesAreNot) {
    stage->addChild(box("b", 10, 10, 50, 50));
    // The first call takes up the initial paint, and the second shows that nothing asks again by
    // itself.
    EXPECT_EQ(repaintsOverFrames(), 1);
    EXPECT_EQ(repaintsOverFrames(), 0);
    EXPECT_FALSE(repainter.changed());
    EXPECT_EQ(surface->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(surface->getPixel32(100, 100), 0xFFFFFFFFu) << "the stage's colour";
}

TEST_F(StageRepainterTest, ATweenPaintsEachOfItsFramesInThatFrameAndAStillStageNothing) {
    auto moving = stage->addChild(box("moving", 0, 10, 20, 20));
    // Lets the first frame pass, so that the paints counted below belong to the tween alone.
    loop().advance(50);
    // What each paint shows of the frame it comes in.
    std::vector<double> shown;
    onPaint = [&] { shown.push_back(moving->x()); };
    painted.clear();
    Tween::to(moving, 1, {{"x", 600}}, {.ease = "linear"});
    loop().advance(1000);
    // One second at sixty frames a second, one paint for each.
    EXPECT_EQ(painted.size(), 60u);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 600);
    // A strict rise means no two paints showed the same position, so no paint came before its
    // frame's move or was spent twice on one frame.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i - 1], shown[i]) << "paint " << i;
    EXPECT_FALSE(repainter.changed());
    EXPECT_TRUE(showsTheStage());
    // The tween has ended: a still stage paints nothing.
    EXPECT_EQ(repaintsOverFrames(), 0);
    painted.clear();
    loop().advance(1000);
    EXPECT_TRUE(painted.empty());
}

TEST_F(StageRepainterTest, ChangesRepaintOnlyWhenTheyShowOnTheStage) {
    // repaints says whether the change should cause one paint or none.
    struct Case {
        std::string name;
        std::function<void()> change;
        bool repaints;
    };
    // On the stage: a sprite holding a shape and a shown bitmap, a field, a masked box (its mask
    // outside the tree), a glowing group, and a hidden sprite with a child.
    auto holder = stage->addChild(std::make_shared<Sprite>());
    auto shape = holder->addChild(std::make_shared<Shape>());
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawCircle(20, 20, 10);
    auto shownData = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF);
    holder->addChild(std::make_shared<Bitmap>(shownData))->setX(50);
    auto field = stage->addChild(std::make_shared<TextField>());
    field->setText("12");
    auto masked = stage->addChild(box("masked", 100, 100, 50, 50));
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 20, 20);
    // The mask is never added to the stage, so a change to it can only be noticed through the
    // object it masks.
    masked->setMask(mask);
    auto glowing = stage->addChild(box("glowing", 200, 200, 40, 40));
    glowing->setFilters({std::make_shared<GlowFilter>()});
    auto hidden = stage->addChild(std::make_shared<Sprite>());
    hidden->setVisible(false);
    auto insideHidden = hidden->addChild(box("inside", 0, 0, 10, 10));
    // Off the stage: a tree of its own, and a bitmap showing a picture of its own.
    auto offStage = std::make_shared<Sprite>();
    auto offChild = offStage->addChild(box("off", 0, 0, 10, 10));
    auto offData = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF);
    // Keeps a viewer on offData, so the case tests a picture that is shown, but not on the stage.
    auto offBitmap = std::make_shared<Bitmap>(offData);

    // The cases run in order on one tree and build on each other: the hidden sprite's child moves
    // before the sprite is shown, and the field's last change comes after it was taken off.
    const std::vector<Case> cases{
        {"nothing", [] {}, false},
        {"a shape redrawn", [&] { shape->graphics().drawCircle(40, 20, 5); }, true},
        {"a shown picture's pixels", [&] { shownData->setPixel32(1, 1, 0xFFFFFFFF); }, true},
        {"a field's text", [&] { field->setText("13"); }, true},
        {"a moved child", [&] { shape->setX(5); }, true},
        {"a mask outside the tree", [&] { mask->setX(10); }, true},
        {"inside a glowing group",
         [&] {
             glowing->graphics().beginFill(0x00FF00);
             glowing->graphics().drawRect(0, 0, 20, 20);
         },
         true},
        {"the stage's colour", [&] { stage->setColor(0x123456); }, true},
        {"inside a hidden sprite", [&] { insideHidden->setX(30); }, false},
        {"showing the hidden sprite", [&] { hidden->setVisible(true); }, true},
        {"an object off the stage", [&] { offChild->setX(30); }, false},
        {"a picture shown off the stage", [&] { offData->setPixel32(1, 1, 0xFFFFFFFF); }, false},
        {"an object taken off the stage", [&] { stage->removeChild(field); }, true},
        {"the object once it is off", [&] { field->setText("14"); }, false},
    };
    // Uses up the first frame's paint, which would otherwise be counted for the first case.
    repaintsOverFrames();
    for (const auto& c : cases) {
        c.change();
        // Exactly one paint, though several frames pass: a change must not keep the stage
        // repainting.
        EXPECT_EQ(repaintsOverFrames(), c.repaints ? 1 : 0) << c.name;
        EXPECT_TRUE(showsTheStage()) << c.name;
    }
}

TEST_F(StageRepainterTest, ABlinkingCursorOnAStillScreenRepaintsOnlyTheCursor) {
    // A full screen: a background, a title, a few boxes and a glowing button, and a text cursor.
    stage->addChild(box("background", 0, 0, 640, 1136, 0x2244AA));
    auto title = stage->addChild(std::make_shared<TextField>());
    title->setText("Pick a name");
    title->setX(40);
    title->setY(60);
    for (int i = 0; i < 5; ++i) stage->addChild(box("row", 40, 200 + i * 120, 560, 100, 0x3366CC));
    auto button = stage->addChild(box("button", 200, 900, 240, 80, 0x33CC66));
    button->setFilters({std::make_shared<GlowFilter>()});
    // At x 120.5 and 2 wide, both sides of the cursor fall in the middle of a pixel, so smoothing
    // touches pixels 120 to 122.
    auto cursor = stage->addChild(box("cursor", 120.5, 220, 2, 40, 0x000000));
    Timer blink = loop().setInterval(500, [&] { cursor->setVisible(!cursor->visible()); });
    loop().advance(100);
    ASSERT_EQ(painted.size(), 1u) << "the first frame";

    painted.clear();
    loop().advance(5000);
    // The cursor toggles every 500 ms, so 5000 ms hold ten changes, and hiding costs a paint just
    // as showing does.
    EXPECT_EQ(painted.size(), 10u);
    // Spans x 110 to 132 and y 210 to 270 around a cursor at 120.5 to 122.5 and 220 to 260, which
    // leaves about 10 on each side.
    const Rectangle around{110, 210, 22, 60};  // the cursor with a few pixels of smoothing around it
    for (const Rectangle& area : painted) {
        EXPECT_TRUE(inside(area, around)) << area.x << ", " << area.y << ", " << area.width << " x " << area.height;
        // An empty area would pass the check above without painting anything.
        EXPECT_GT(area.width * area.height, 0);
    }
    EXPECT_TRUE(showsTheStage());
}

TEST_F(StageRepainterTest, PartialRepaintsShowWhatAWholePaintShows) {
    // The stage scaled into a larger window, off the pixel grid, with black around it.
    surface = std::make_shared<BitmapData>(400, 600, false, 0);
    // The values are scale, x, y and the surface's size. The background's 640 x 1136 units land on
    // x 21.3 to 373.3 and y 2.7 to 627.5, so its edges cut through pixels and its bottom runs past
    // the surface.
    repainter.setPlacement({0.55, 21.3, 2.7, 400, 600});
    stage->addChild(box("background", 0, 0, 640, 1136, 0x2244AA));
    auto panel = stage->addChild(std::make_shared<Sprite>());
    panel->setX(100);
    panel->setY(300);
    auto inner = panel->addChild(box("inner", 10, 10, 80, 60, 0xCC3333, 0.6));
    auto counter = panel->addChild(std::make_shared<TextField>());
    counter->setText("0");
    counter->setY(100);
    auto glowing = stage->addChild(box("glowing", 300, 700, 120, 60, 0x33CC66));
    glowing->setFilters({std::make_shared<GlowFilter>()});
    auto glowingChild = glowing->addChild(box("dot", 10, 10, 10, 10, 0xFFFFFF));
    auto masked = stage->addChild(box("masked", 400, 200, 100, 100, 0xFFCC00));
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(40, 40, 40);
    masked->setMask(mask);
    auto spinning = stage->addChild(box("spinning", 500, 900, 60, 20, 0x9933CC));
    loop().advance(100);
    ASSERT_TRUE(showsTheStage());

    // Each change starts from what the earlier ones left, so the order counts: inner is moved and
    // tinted before it is removed, and the glowing group is hidden before it is shown again.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a child moved", [&] { inner->setX(30); }},
        {"a counter counted", [&] { counter->setText("1250"); }},
        {"a group moved", [&] { panel->setY(320); }},
        {"a tint", [&] { inner->setAlpha(0.3); }},
        {"inside a glowing group", [&] { glowingChild->setX(60); }},
        {"a glowing group moved", [&] { glowing->setX(280); }},
        {"a mask moved", [&] { mask->setX(20); }},
        {"a turn", [&] { spinning->setRotation(33); }},
        {"a child added", [&] { panel->addChild(box("new", 50, 0, 30, 30, 0x00FFFF)); }},
        {"a child removed", [&] { panel->removeChild(inner); }},
        {"hidden", [&] { glowing->setVisible(false); }},
        {"shown", [&] { glowing->setVisible(true); }},
        {"the stage's colour", [&] { stage->setColor(0x102030); }},
    };
    for (const auto& [name, change] : changes) {
        painted.clear();
        change();
        // Just over a sixtieth of a second, enough for one frame and not for two.
        loop().advance(17);
        ASSERT_EQ(painted.size(), 1u) << name;
        EXPECT_TRUE(showsTheStage()) << name;
    }
}

TEST_F(StageRepainterTest, APaintThatLeavesAChangeOutRepaintsTheWholeSurfaceNext) {
    auto left = stage->addChild(box("left", 10, 10, 50, 50));
    auto right = stage->addChild(box("right", 500, 900, 50, 50));
    loop().advance(100);
    // The window repaints a part of its own (uncovered, say) between two frames, while
    // something elsewhere has changed.
    right->setX(450);
    // The change at right, around x 450 to 550 and y 900 to 950, lies outside this area, so the
    // repainter must go on reporting a change.
    repainter.paint(*surface, {0, 0, 100, 100});
    EXPECT_TRUE(repainter.changed());
    painted.clear();
    loop().advance(17);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(showsTheStage());
    // A part that holds every change is enough.
    left->setX(20);
    // left went from x 10 to 60 to x 20 to 70. Both the place it left and the place it took lie
    // within the area, so nothing remains to be painted.
    repainter.paint(*surface, {0, 0, 100, 100});
    EXPECT_FALSE(repainter.changed());
    EXPECT_TRUE(showsTheStage());
}

TEST_F(StageRepainterTest, OnADenseScreenEachPaintShowsTheStageAtItsPlacement) {
    // A window of 200 x 300 units at two pixels a unit shows the stage in its 400 x 600 pixels.
    ratio = 2;
    surface = std::make_shared<BitmapData>(400, 600, false, 0);
    // The placement is in pixels, while the areas asked for are in the window's units, two pixels
    // each; paintWindow is given the ratio to bridge them.
    repainter.setPlacement({0.5, 20, 10, 400, 600});
    stage->addChild(box("background", 0, 0, 640, 1136, 0x2244AA));
    auto moving = stage->addChild(box("moving", 100, 100, 40, 40));
    loop().advance(100);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(showsTheStage());
    // At scale 0.5 the box's units 100 to 140 become pixels 50 to 70 past the offset, so 60 is its
    // middle.
    EXPECT_EQ(surface->getPixel32(20 + 60, 10 + 60), 0xFFFF0000u);
    for (int i = 1; i <= 3; ++i) {
        moving->setX(100 + 50 * i);
        loop().advance(17);
        EXPECT_TRUE(showsTheStage()) << "paint " << i;
    }
    // The first frame and three moves.
    EXPECT_EQ(painted.size(), 4u);
    // After the last move the box starts at unit 250 and covers pixels 125 to 145 past the offset.
    // The next check shows that its first place was painted over with the background.
    EXPECT_EQ(surface->getPixel32(20 + 135, 10 + 60), 0xFFFF0000u);
    EXPECT_EQ(surface->getPixel32(20 + 60, 10 + 60), 0xFF2244AAu);
}

TEST_F(StageRepainterTest, ANewPlacementRepaintsTheWholeSurface) {
    stage->addChild(box("b", 10, 10, 50, 50));
    loop().advance(100);
    // Filled with green, which the stage doesn't use, so a pixel that the paint missed would show
    // up as a difference.
    surface = std::make_shared<BitmapData>(320, 568, false, 0xFF00FF00);
    repainter.setPlacement({0.5, 0, 0, 320, 568});
    painted.clear();
    loop().advance(17);
    ASSERT_EQ(painted.size(), 1u);
    // One paint covers all 320 x 568 pixels, although nothing in the tree has changed.
    EXPECT_EQ(painted[0].width * painted[0].height, 320.0 * 568.0);
    EXPECT_TRUE(showsTheStage());
}

}  // namespace
}  // namespace qx
