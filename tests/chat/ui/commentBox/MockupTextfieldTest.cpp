/*
 * Checks the mock-up fields that copy their text and format to a native input, place that input
 * over themselves and can turn its drawing into a bitmap. PaintingFactory stands in for the
 * platform's factory: it decides which pixels an input draws and keeps the inputs it made for
 * inspection. A conversion needs a field that is on the stage, has its text and has been drawn,
 * which is the order drawnField follows. The drawing surface is static and shared between fields,
 * so the fixture disposes it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "chat/ui/commentBox/MockupBitmapStageTextfield.h"
#include "chat/ui/commentBox/MockupStageTextfield.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx {
namespace {

// An input that draws one opaque rectangle of its choosing (none: nothing at all).
class PaintingStageText : public test::FakeStageText {
public:
    // Without a rectangle the bitmap stays untouched but drawing still reports success, so the
    // field has to recognise an empty result from the pixels.
    std::optional<Rectangle> paint;
    bool drawViewPortToBitmapData(BitmapData& bitmap) override {
        ++draws;
        if (paint) bitmap.fillRect(*paint, 0xFF202020);
        return true;
    }
};

class PaintingFactory : public IStageTextFactory {
public:
    // Copied into an input when it is created, so a test must change it before the field's draw.
    // The default covers the whole 440 x 550 surface.
    std::optional<Rectangle> paint = Rectangle{0, 0, 440, 550};
    // Shared ownership keeps an input readable after its field has cleared and released it.
    std::vector<std::shared_ptr<PaintingStageText>> made;
    std::shared_ptr<IStageText> createStageText() override {
        auto input = std::make_shared<PaintingStageText>();
        input->paint = paint;
        made.push_back(input);
        return input;
    }
};

class MockupTextfieldTest : public test::CoreFixture {
protected:
    MockupTextfieldTest() { IStageTextFactory::install(&inputs); }
    ~MockupTextfieldTest() override {
        // Runs before the members are destroyed, so the installed pointer never refers to a
        // factory that is gone.
        IStageTextFactory::install(nullptr);
        MockupBitmapStageTextfield::disposeDrawingSurface();
    }
    std::shared_ptr<MockupBitmapStageTextfield> drawnField(const std::string& text) {
        auto field = std::make_shared<MockupBitmapStageTextfield>(true);
        stage->addChild(field);
        field->setText(text);
        field->draw();
        return field;
    }

    PaintingFactory inputs;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
};

// The result is the bounding box of the drawn pixels: a rectangle at 12, 7 of 90 x 33 gives a 90 x
// 33 bitmap. The painted colour at 0, 0 shows that the crop also starts in the right corner. Pixel
// 439, 549 is the last one of the surface and catches a search that stops one short.
TEST_F(MockupTextfieldTest, AConversionIsCroppedToTheDrawnPixelsAndAnEmptyDrawingGivesNone) {
    struct Case {
        const char* what;
        std::optional<Rectangle> paint;
        int width, height;
    };
    const Case cases[] = {
        {"a full surface", Rectangle{0, 0, 440, 550}, 440, 550},
        {"a short text", Rectangle{12, 7, 90, 33}, 90, 33},
        {"one pixel in a corner", Rectangle{439, 549, 1, 1}, 1, 1},
        {"nothing drawn", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs.paint = c.paint;
        auto field = drawnField("hello");
        BitmapDataPtr bitmap = field->convertToBitmapData();
        if (!c.paint) {
            EXPECT_FALSE(bitmap);
            continue;
        }
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width(), c.width);
        EXPECT_EQ(bitmap->height(), c.height);
        EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF202020u);
        EXPECT_NE(bitmap, MockupBitmapStageTextfield::drawingSurface()) << "its own bitmap";
        field->clear();
    }
}

// The surface is created once, reused by the next field and made anew after disposal.
TEST_F(MockupTextfieldTest, OneSurfaceServesEveryConversionUntilDisposed) {
    auto first = drawnField("a");
    ASSERT_TRUE(first->convertToBitmapData());
    // Holding the old surface keeps its address from being reused, so the later inequality means a
    // new one.
    const BitmapDataPtr surface = MockupBitmapStageTextfield::drawingSurface();
    ASSERT_TRUE(surface);
    auto second = drawnField("b");
    ASSERT_TRUE(second->convertToBitmapData());
    EXPECT_EQ(MockupBitmapStageTextfield::drawingSurface(), surface);
    MockupBitmapStageTextfield::disposeDrawingSurface();
    EXPECT_FALSE(MockupBitmapStageTextfield::drawingSurface());
    inputs.paint = Rectangle{5, 5, 10, 10};
    auto third = drawnField("c");
    BitmapDataPtr again = third->convertToBitmapData();
    ASSERT_TRUE(again);
    // Only the new 10 x 10 drawing counts; pixels left from an earlier full drawing would make
    // this 440.
    EXPECT_EQ(again->width(), 10);
    ASSERT_TRUE(MockupBitmapStageTextfield::drawingSurface());
    EXPECT_NE(MockupBitmapStageTextfield::drawingSurface(), surface);
    EXPECT_EQ(inputs.made.back()->port, (Rectangle{0, 0, 440, 550})) << "the viewport is the surface";
}

TEST_F(MockupTextfieldTest, DrawCopiesTheFieldToTheInputAndPlacesItOverTheField) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(200);
    stage->addChild(holder);
    auto field = std::make_shared<MockupStageTextfield>();
    holder->addChild(field);
    // The fraction shows the rounding: with the holder at 100 the field spans 110.4 to 310.4, and
    // the viewport is widened to whole pixels, 110 to 311, so that no edge of the text is cut.
    field->setX(10.4);
    field->setY(20);
    field->setText("typed");
    EXPECT_FALSE(field->stageText());
    field->draw();
    ASSERT_EQ(inputs.made.size(), 1u);
    const auto& input = inputs.made[0];
    EXPECT_TRUE(input->initialised);
    EXPECT_FALSE(input->isMultiline);
    EXPECT_EQ(input->currentText, "typed");
    EXPECT_EQ(input->rgb, 0x000000u);
    EXPECT_EQ(input->size, 35);
    EXPECT_EQ(input->align, "left");
    EXPECT_EQ(input->attached, stage.get());
    // The field hides itself once the input stands in its place, or the text would appear twice.
    EXPECT_FALSE(field->visible());
    // The field is 200 x 60, taller than its text: bottom at y + height + 5.
    EXPECT_EQ(input->port, Rectangle::fromEdges(110, 220, 311, 285));
    // Added again: auto-correction off, no capitals, drawn again.
    input->correct = true;
    // Deliberately wrong values, so that adding the field again has to reset them on the same
    // input and not make a second one.
    input->capitalize = "words";
    holder->removeChild(field);
    holder->addChild(field);
    EXPECT_FALSE(input->correct);
    EXPECT_EQ(input->capitalize, "none");
    EXPECT_EQ(inputs.made.size(), 1u);
    field->freeze();
    EXPECT_FALSE(input->isVisible);
    field->unfreeze();
    EXPECT_TRUE(input->isVisible);
    field->clear();
    EXPECT_TRUE(input->disposed);
    EXPECT_FALSE(input->attached);
    EXPECT_FALSE(field->stageText());
    EXPECT_FALSE(field->isWaitingForStage());
}

// The field is made waiting for a stage, which would draw it when added. clear must cancel that
// wait, so the later addChild creates no input.
TEST_F(MockupTextfieldTest, ClearOnAFieldNeverDrawnOnlyStopsWaitingForTheStage) {
    auto field = std::make_shared<MockupStageTextfield>(true);
    EXPECT_TRUE(field->isWaitingForStage());
    field->clear();
    EXPECT_FALSE(field->isWaitingForStage());
    stage->addChild(field);
    EXPECT_TRUE(inputs.made.empty());
    EXPECT_FALSE(field->stageText());
    // The plain mock-up: white, centred, 200 x 60.
    MockupTextfield plain;
    EXPECT_EQ(plain.textColor(), 0xFFFFFFu);
    EXPECT_EQ(plain.defaultTextFormat().align, std::optional<TextAlign>(TextAlign::Center));
    EXPECT_EQ(plain.defaultTextFormat().size, std::optional<int>(40));
    EXPECT_EQ(plain.boxWidth(), 200);
    EXPECT_EQ(plain.boxHeight(), 60);
}

}  // namespace
}  // namespace qx
