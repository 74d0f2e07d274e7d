/*
 * Draws display trees into pictures and compares chosen pixels with the expected colours. Most
 * tests hang objects under root and read through pixel(), which keeps the drawn picture, so
 * redraw() has to come between a change and the next reading. Tests that need a coloured
 * background render the stage directly, and the last ones work on BitmapData and a PNG file.
 * Points are picked well inside or outside edges where possible, and colorNear allows for rounding
 * and smoothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DisplayTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"

namespace qx {
namespace {

using test::colorNear;
using test::DisplayFixture;

// Pixels are 0xAARRGGBB with opacity in the top byte, whereas the colours given to box() and
// beginFill() are plain 0xRRGGBB.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, CLEAR = 0;

// The root is not attached to the stage, so nothing lies behind it and uncovered pixels come out
// as CLEAR rather than in a stage colour.
class DisplayRenderTest : public DisplayFixture {
protected:
    DisplayRenderTest() : root(std::make_shared<Sprite>()) {}
    // Draws on the first call and then answers from the same picture, so a series of checks costs
    // one rendering.
    std::uint32_t pixel(int x, int y) {
        if (!picture) picture = render(*root);
        return picture->getPixel32(x, y);
    }
    // Drops the picture without drawing; the next pixel() does that. Without this call a check
    // after a change would silently read the old picture.
    void redraw() { picture.reset(); }

    SpritePtr root;
    BitmapDataPtr picture;
};

TEST_F(DisplayRenderTest, FillsShowTheirColourAndOpacity) {
    root->addChild(box("solid", 10, 10, 50, 50, 0xFF0000));
    root->addChild(box("half", 100, 10, 50, 50, 0x0000FF))->setAlpha(0.5);
    EXPECT_TRUE(colorNear(pixel(30, 30), RED));
    EXPECT_TRUE(colorNear(pixel(5, 5), CLEAR));
    // Half opacity shows in the top byte alone (0.5 * 255 is about 0x80). The blue stays at 0xFF
    // because pixels are read back without being multiplied by their opacity.
    EXPECT_TRUE(colorNear(pixel(120, 30), 0x800000FF));
    // The picture's edge: pixels 10..59 are covered, 60 is not.
    EXPECT_TRUE(colorNear(pixel(59, 30), RED));
    EXPECT_TRUE(colorNear(pixel(60, 30), CLEAR));
}

TEST_F(DisplayRenderTest, ColourTransformsTintShapesAndPicturesDownTheTree) {
    auto tinted = root->addChild(std::make_shared<Sprite>());
    tinted->addChild(box("shape", 0, 0, 40, 40, 0x0000FF));
    auto data = std::make_shared<BitmapData>(40, 40, false, 0xFF0000FF);
    tinted->addChild(std::make_shared<Bitmap>(data))->setX(50);
    // At a strength of 0.5 half of the blue remains and half of the red is added: 0x80 each. The
    // transform is set on the parent but has to reach both the drawn shape and the bitmap.
    tinted->setColorTransform(ColorTransform::tint(0xFF0000, 0.5));
    EXPECT_TRUE(colorNear(pixel(20, 20), 0xFF800080));
    EXPECT_TRUE(colorNear(pixel(70, 20), 0xFF800080));

    // At full strength nothing of the original colour is left.
    tinted->setColorTransform(ColorTransform::tint(0xFF0000, 1));
    redraw();
    EXPECT_TRUE(colorNear(pixel(20, 20), RED));
    EXPECT_TRUE(colorNear(pixel(70, 20), RED));
}

TEST_F(DisplayRenderTest, AScrollWindowClipsItsContent) {
    auto list = root->addChild(std::make_shared<Sprite>());
    list->addChild(box("first", 0, 0, 100, 100, 0xFF0000));
    list->addChild(box("second", 0, 100, 100, 100, 0x00FF00));
    // The window takes content rows 80 to 130 to the top. The last 20 rows of the red box show at
    // 0 to 20 and the green one follows; at y = 60 the green box would continue (content row 140)
    // but the window has ended.
    list->setScrollRect(Rectangle{0, 80, 100, 50});
    EXPECT_TRUE(colorNear(pixel(50, 10), RED));
    EXPECT_TRUE(colorNear(pixel(50, 30), GREEN));
    EXPECT_TRUE(colorNear(pixel(50, 60), CLEAR));
    EXPECT_TRUE(colorNear(pixel(150, 10), CLEAR));
}

TEST_F(DisplayRenderTest, AMaskShowsOnlyWhatItCoversAndIsNotDrawnItself) {
    auto content = root->addChild(box("content", 0, 0, 100, 100, 0xFF0000));
    auto mask = root->addChild(std::make_shared<Shape>());
    mask->graphics().beginFill(0x0000FF, 0.2);  // its colour and opacity do not matter
    mask->graphics().drawCircle(50, 50, 20);
    content->setMask(mask);
    // Pure red here also shows that the mask itself is not painted, as its blue would tint the
    // content.
    EXPECT_TRUE(colorNear(pixel(50, 50), RED));
    EXPECT_TRUE(colorNear(pixel(10, 10), CLEAR));
    // 25 below the centre is outside the radius of 20.
    EXPECT_TRUE(colorNear(pixel(50, 75), CLEAR));
    // Moving the mask moves the window.
    mask->setX(30);
    redraw();
    EXPECT_TRUE(colorNear(pixel(80, 50), RED));
    EXPECT_TRUE(colorNear(pixel(40, 50), CLEAR));
}

TEST_F(DisplayRenderTest, ALayerFadesAGroupAsOnePicture) {
    stage->setColor(0xFFFFFF);
    auto group = stage->addChild(std::make_shared<Sprite>());
    group->addChild(box("back", 0, 0, 60, 60, 0xFF0000));
    group->addChild(box("front", 30, 30, 60, 60, 0xFF0000));
    group->setAlpha(0.5);
    // Each child fades on its own: the overlap is twice as red.
    auto normal = render(*stage);
    // Half red over white leaves green and blue at 0x80. Where the boxes overlap, the second pass
    // halves that again to 0x40.
    EXPECT_TRUE(colorNear(normal->getPixel32(10, 10), 0xFFFF8080));
    EXPECT_TRUE(colorNear(normal->getPixel32(45, 45), 0xFFFF4040));
    // As a layer the group is first drawn at full opacity into a picture of its own and then faded
    // once, so the overlap looks like the rest.
    group->setBlendMode(BlendMode::Layer);
    auto layered = render(*stage);
    EXPECT_TRUE(colorNear(layered->getPixel32(45, 45), 0xFFFF8080));
}

TEST_F(DisplayRenderTest, BlendModesCombineWithWhatLiesBelow) {
    stage->setColor(0x808080);
    // Each channel is the product of both, divided by 255: 0xFF with 0x80 gives 0x80, 0x80 with
    // 0x80 gives 0x40, and 0 stays 0.
    stage->addChild(box("tint", 0, 0, 50, 50, 0xFF8000))->setBlendMode(BlendMode::Multiply);
    EXPECT_TRUE(colorNear(render(*stage)->getPixel32(25, 25), 0xFF804000));

    // Erasing cuts through its parent's layer only; outside a layer it draws normally.
    auto group = stage->addChild(std::make_shared<Sprite>());
    group->setX(100);
    group->addChild(box("paper", 0, 0, 50, 50, 0x00FF00));
    // The hole spans 110 to 130 across and 10 to 30 down on the stage, so (120, 20) lies in it and
    // (140, 40) on the remaining paper. Its black never shows while the group is a layer: the
    // stage's grey appears instead.
    group->addChild(box("hole", 10, 10, 20, 20, 0x000000))->setBlendMode(BlendMode::Erase);
    group->setBlendMode(BlendMode::Layer);
    auto cut = render(*stage);
    EXPECT_TRUE(colorNear(cut->getPixel32(120, 20), 0xFF808080));
    EXPECT_TRUE(colorNear(cut->getPixel32(140, 40), GREEN));
    group->setBlendMode(BlendMode::Normal);
    EXPECT_TRUE(colorNear(render(*stage)->getPixel32(120, 20), 0xFF000000));
}

TEST_F(DisplayRenderTest, FiltersDrawAroundAndOverTheObject) {
    auto glowing = root->addChild(box("glowing", 20, 20, 20, 20, 0xFF0000));
    glowing->setFilters({std::make_shared<GlowFilter>(0x0000FF, 1, 8, 8, 2)});
    auto grey = root->addChild(box("grey", 100, 20, 20, 20, 0xFF0000));
    // The first three rows are equal, so red, green and blue come out the same: 0.212671 * 255 is
    // about 54, or 0x36. The last row passes the opacity through.
    grey->setFilters({std::make_shared<ColorMatrixFilter>(std::array<double, 20>{
        0.212671, 0.71516, 0.072169, 0, 0, 0.212671, 0.71516, 0.072169, 0, 0, 0.212671, 0.71516, 0.072169, 0, 0, 0, 0,
        0, 1, 0})});
    auto shadowed = root->addChild(box("shadowed", 20, 100, 20, 20, 0xFF0000));
    // A distance of 10 at angle 0 moves the shadow straight right, from 20..40 to 30..50. At x =
    // 45 there is shadow without the box; at 15 there is neither.
    shadowed->setFilters({std::make_shared<DropShadowFilter>(10, 0, 0x000000, 1, 2, 2)});

    EXPECT_TRUE(colorNear(pixel(30, 30), RED));
    // Two pixels outside the left edge the glow has to be clearly visible. Its opacity depends on
    // the blur, so only a lower limit is checked, while the colour must be exact.
    const std::uint32_t halo = pixel(18, 30);
    EXPECT_GT(halo >> 24, 0x40u);
    EXPECT_EQ(halo & 0xFFFFFF, 0x0000FFu);
    // 18 pixels from the box is beyond the reach of a blur of 8.
    EXPECT_TRUE(colorNear(pixel(2, 30), CLEAR));

    EXPECT_TRUE(colorNear(pixel(110, 30), 0xFF363636));

    // The wider tolerance of 20 allows for the blur, which softens the shadow.
    EXPECT_TRUE(colorNear(pixel(45, 110), 0xFF000000, 20));  // the shadow, to the right
    EXPECT_TRUE(colorNear(pixel(15, 110), CLEAR));
    EXPECT_TRUE(colorNear(pixel(30, 110), RED));
}

TEST_F(DisplayRenderTest, ACachedPictureIsRedrawnWhenItsContentChanges) {
    auto cached = root->addChild(std::make_shared<Sprite>());
    auto inside = cached->addChild(std::make_shared<Shape>());
    inside->graphics().beginFill(0xFF0000);
    inside->graphics().drawRect(0, 0, 30, 30);
    // From here on the sprite may be shown from a stored picture, so the checks below would find
    // old pixels if a change failed to invalidate it.
    cached->setCacheAsBitmap(true);
    EXPECT_TRUE(colorNear(pixel(15, 15), RED));

    // Moving the cached object reuses its picture at the new place.
    cached->setX(100);
    redraw();
    EXPECT_TRUE(colorNear(pixel(115, 15), RED));
    EXPECT_TRUE(colorNear(pixel(15, 15), CLEAR));

    // A change deep inside draws it again.
    inside->graphics().clear();
    inside->graphics().beginFill(0x00FF00);
    inside->graphics().drawRect(0, 0, 30, 30);
    redraw();
    EXPECT_TRUE(colorNear(pixel(115, 15), GREEN));

    // Moving a child changes the stored picture too, unlike moving the cached sprite itself. The
    // square now starts at 100 + 40 = 140.
    inside->setX(40);
    redraw();
    EXPECT_TRUE(colorNear(pixel(145, 15), GREEN));
    EXPECT_TRUE(colorNear(pixel(115, 15), CLEAR));

    // A picture shown in it changes when its pixels do.
    auto data = std::make_shared<BitmapData>(10, 10, true, 0xFF0000FF);
    cached->addChild(std::make_shared<Bitmap>(data))->setY(50);
    redraw();
    EXPECT_TRUE(colorNear(pixel(105, 55), BLUE));
    // This changes the pixels without touching any display object, so the cache has to notice the
    // change through the bitmap that shows the data.
    data->fillRect({0, 0, 10, 10}, 0xFFFFFF00);
    redraw();
    EXPECT_TRUE(colorNear(pixel(105, 55), 0xFFFFFF00));
}

TEST_F(DisplayRenderTest, NineSliceKeepsTheCornersWhileTheMiddleStretches) {
    auto frame = root->addChild(std::make_shared<Sprite>());
    frame->graphics().beginFill(0xFF0000);
    frame->graphics().drawRect(0, 0, 30, 30);
    frame->graphics().beginFill(0x00FF00);
    frame->graphics().drawRect(10, 10, 10, 10);
    frame->graphics().endFill();
    // The grid names the middle part, 10 to 20 both ways, which is exactly the green square. The
    // 10 pixels around it are the borders that keep their size.
    frame->setScale9Grid(Rectangle{10, 10, 10, 10});
    frame->setScaleX(4);  // 120 wide: borders of 10, middle of 100
    EXPECT_NEAR(frame->width(), 120, 1e-9);
    EXPECT_TRUE(colorNear(pixel(5, 15), RED));
    // Plain stretching would show content x 15 / 4 = 3.75 here, which is red. Green proves that
    // the left border kept its 10 pixels; the pixel at 105 proves the same for the right one.
    EXPECT_TRUE(colorNear(pixel(15, 15), GREEN));
    EXPECT_TRUE(colorNear(pixel(105, 15), GREEN));
    EXPECT_TRUE(colorNear(pixel(115, 15), RED));
    EXPECT_TRUE(colorNear(pixel(60, 5), RED));
    EXPECT_TRUE(colorNear(pixel(125, 15), CLEAR));

    // A picture inside a stretched clip is cut into nine pieces the same way.
    auto data = std::make_shared<BitmapData>(30, 30, true, RED);
    data->fillRect({10, 10, 10, 10}, GREEN);
    auto clip = root->addChild(std::make_shared<Sprite>());
    clip->addChild(std::make_shared<Bitmap>(data));
    // The grid is set on the clip, which draws nothing itself, and has to reach the bitmap inside
    // it.
    clip->setScale9Grid(Rectangle{10, 10, 10, 10});
    clip->setY(60);
    clip->setScaleY(4);  // 120 high: 60..180
    redraw();
    EXPECT_TRUE(colorNear(pixel(15, 65), RED));
    // 15 pixels below the clip's top, so past the border of 10; the middle ends at 60 + 110 = 170.
    EXPECT_TRUE(colorNear(pixel(15, 75), GREEN));
    EXPECT_TRUE(colorNear(pixel(15, 165), GREEN));
    EXPECT_TRUE(colorNear(pixel(15, 175), RED));
}

TEST_F(DisplayRenderTest, ACardTurnedInDepthIsDrawnNarrower) {
    auto card = root->addChild(std::make_shared<Sprite>());
    card->addChild(box("face", -50, 0, 100, 50, 0x00FF00));
    card->setX(100);
    EXPECT_TRUE(colorNear(pixel(140, 25), GREEN));
    // The cosine of 75 degrees is about 0.26, so the half width falls from 50 to about 13. The
    // card now covers roughly 87 to 113, and both 60 and 140 are left uncovered.
    card->setRotationY(75);
    redraw();
    EXPECT_TRUE(colorNear(pixel(100, 25), GREEN));
    EXPECT_TRUE(colorNear(pixel(140, 25), CLEAR));
    EXPECT_TRUE(colorNear(pixel(60, 25), CLEAR));
}

TEST_F(DisplayRenderTest, PicturesAreDrawnIntoReadAndWrittenPixelByPixel) {
    auto data = std::make_shared<BitmapData>(20, 20, true, 0);
    data->setPixel32(1, 2, 0x80FF0000);
    EXPECT_TRUE(colorNear(data->getPixel32(1, 2), 0x80FF0000, 2));
    // Reading outside the picture gives 0 and does not fail.
    EXPECT_EQ(data->getPixel32(-1, 2), 0u);
    // The matrix alone places the source, so the box covers 5 to 15 both ways and (2, 2) stays
    // clear.
    data->draw(*box("r", 0, 0, 10, 10, 0x0000FF), Matrix::translation(5, 5));
    EXPECT_TRUE(colorNear(data->getPixel32(10, 10), BLUE));
    // getPixel() leaves the opacity out, hence 0 in the top byte although the pixel is solid.
    EXPECT_EQ(data->getPixel(10, 10), 0x0000FFu);
    EXPECT_TRUE(colorNear(data->getPixel32(2, 2), CLEAR));
    // Drawing leaves the source's own place and look out.
    auto moved = box("m", 50, 50, 10, 10, 0x00FF00);
    moved->setAlpha(0.2);
    // Without a matrix the source lands at 0, 0 and at full opacity. Had its position counted, it
    // would lie at 50, 50, outside this picture of 20 by 20.
    data->draw(*moved);
    EXPECT_TRUE(colorNear(data->getPixel32(3, 3), GREEN));

    // An opaque picture stays opaque.
    auto opaque = std::make_shared<BitmapData>(4, 4, false, 0x00123456);
    // The opacity byte given was 0 but is replaced by 0xFF, both when the picture is made and when
    // a pixel is written.
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
    opaque->setPixel32(0, 0, 0x00FFFFFF);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFFFFFFFFu);

    // A side of 9000 is refused with a warning and not an exception. The object still exists but
    // has a width of 0, so callers have to check the size.
    auto tooBig = std::make_shared<BitmapData>(9000, 10);
    EXPECT_EQ(tooBig->width(), 0);
    EXPECT_TRUE(warnings.contains("cannot be made"));
}

TEST_F(DisplayRenderTest, TheStageIsWrittenToAPngFile) {
    stage->setColor(0x336699);
    stage->addChild(box("b", 100, 100, 50, 50, 0xFFCC00));
    const std::string path = ::testing::TempDir() + "/qx_stage_snapshot.png";
    // The size is in pixels of the file, and the 0.5 shrinks the stage within it: the box at
    // 100..150 comes out at 50..75, which is why (60, 60) is yellow. The test stops here on
    // failure, since the rest needs the file.
    ASSERT_TRUE(DisplayRenderer::renderToPng(*stage, 320, 568, path, 0.5));
    auto back = BitmapData::fromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 320);
    EXPECT_EQ(back->height(), 568);
    EXPECT_TRUE(colorNear(back->getPixel32(10, 10), 0xFF336699));
    EXPECT_TRUE(colorNear(back->getPixel32(60, 60), 0xFFFFCC00));
    std::filesystem::remove(path);

    // The file was just removed, so loading gives an empty pointer. Like the failed save below it
    // reports through its result and a warning, which makes two messages in total.
    EXPECT_FALSE(BitmapData::fromFile(path));
    EXPECT_FALSE(DisplayRenderer::renderToPng(*stage, 10, 10, "/nonexistent-dir/x.png"));
    EXPECT_EQ(warnings.messages.size(), 2u);
}

}  // namespace
}  // namespace qx
