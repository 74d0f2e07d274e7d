#include "platform/display/StageRepainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

using test::DisplayFixture;

// A stage shown through a repainter into a window stand-in that paints as soon as it is asked.
class StageRepainterTest : public DisplayFixture {
protected:
    StageRepainterTest()
        : window(std::make_shared<BitmapData>(stage->stageWidth(), stage->stageHeight(), false, 0)),
          repainter(*stage, [this] {
              ++repaints;
              repainter.paint(*window);
          }) {}

    // The repaints asked for over a few frames.
    int repaintsOverFrames() {
        repaints = 0;
        loop().advance(100);
        return repaints;
    }

    BitmapDataPtr window;
    StageRepainter repainter;
    int repaints = 0;
};

TEST_F(StageRepainterTest, TheFirstFrameIsPaintedAndFramesWithoutChangesAreNot) {
    stage->addChild(box("b", 10, 10, 50, 50));
    EXPECT_EQ(repaintsOverFrames(), 1);
    EXPECT_EQ(repaintsOverFrames(), 0);
    EXPECT_FALSE(repainter.changed());
    EXPECT_EQ(window->getPixel32(20, 20), 0xFFFF0000u);
}

TEST_F(StageRepainterTest, ChangesRepaintOnlyWhenTheyShowOnTheStage) {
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
    auto offBitmap = std::make_shared<Bitmap>(offData);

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
    repaintsOverFrames();
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(repaintsOverFrames(), c.repaints ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace qx
