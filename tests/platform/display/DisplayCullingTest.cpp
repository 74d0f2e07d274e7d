#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/PictureBudget.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

using test::colorNear;
using test::DisplayFixture;

// A shape that counts how often it is drawn and hit-tested.
class CountingShape : public Shape {
public:
    void renderContent(RenderContext& ctx) const override {
        ++draws;
        Shape::renderContent(ctx);
    }
    bool hitTestContent(const Point& local) const override {
        ++hitTests;
        return Shape::hitTestContent(local);
    }
    mutable int draws = 0;
    mutable int hitTests = 0;
};

constexpr double ROW_HEIGHT = 40;
constexpr int ROWS = 30;

// Rows of a list: a rounded box of the row's own colour and a label, both kept as pictures.
struct List {
    SpritePtr content = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<CountingShape>> boxes;

    static std::uint32_t colourOf(int i) { return static_cast<std::uint32_t>(0x102030 + i * 0x060402); }

    List() {
        for (int i = 0; i < ROWS; ++i) {
            auto row = content->addChild(std::make_shared<Sprite>());
            row->setName("row" + std::to_string(i));
            row->setY(i * ROW_HEIGHT);
            auto box = row->addChild(std::make_shared<CountingShape>());
            box->graphics().beginFill(colourOf(i));
            box->graphics().drawRoundRect(0, 0, 200, ROW_HEIGHT - 4, 12);
            boxes.push_back(box);
            auto label = row->addChild(std::make_shared<TextField>());
            label->setText("Row " + std::to_string(i));
            label->setX(10);
            label->setY(8);
        }
    }
};

// A list of 30 rows in a 200 x 200 scroll window at (0, 50) of the stage: five rows show.
class DisplayCullingTest : public DisplayFixture {
protected:
    DisplayCullingTest() : window(stage->addChild(std::make_shared<Sprite>())) {
        window->setY(50);
        window->addChild(list.content);
        scrollTo(0);
    }

    void scrollTo(double y) { window->setScrollRect(Rectangle{0, y, 200, 200}); }
    BitmapDataPtr frame() { return render(*stage, 300, 300); }

    // The window's pixels match the rows drawn whole, with nothing left out, at the scroll.
    void expectRowsAsDrawnWhole(const BitmapData& shown, double scroll) {
        auto whole = std::make_shared<Stage>(200, static_cast<int>(ROWS * ROW_HEIGHT));
        List twin;
        whole->addChild(twin.content);
        auto reference = render(*whole, whole->stageWidth(), whole->stageHeight());
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (!colorNear(shown.getPixel32(x, y + 50), reference->getPixel32(x, y + static_cast<int>(scroll))))
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "at scroll " << scroll;
    }

    SpritePtr window;
    List list;
};

TEST_F(DisplayCullingTest, RowsHiddenUnderTheScrollWindowAreNotDrawnAndKeepNoPicture) {
    const int picturesBefore = PictureBudget::instance().count();
    frame();
    frame();  // content shown the same way twice is kept as a picture
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.boxes[static_cast<std::size_t>(i)]->draws, 2) << "row " << i;
    // The sixth row starts at the window's edge; the rest lie beyond it.
    for (int i = 6; i < ROWS; ++i) EXPECT_EQ(list.boxes[static_cast<std::size_t>(i)]->draws, 0) << "row " << i;
    const int kept = PictureBudget::instance().count() - picturesBefore;
    EXPECT_GE(kept, 2 * 5);
    EXPECT_LE(kept, 2 * 6);  // a box and a label for each row that shows
}

TEST_F(DisplayCullingTest, RowsScrolledIntoViewAreDrawnAsWhenNothingIsLeftOut) {
    for (double scroll = 0; scroll <= 640; scroll += 9) {
        scrollTo(scroll);
        auto shown = frame();
        if (static_cast<int>(scroll) % 90 == 0 || scroll + 9 > 640) expectRowsAsDrawnWhole(*shown, scroll);
    }
    EXPECT_GT(list.boxes[20]->draws, 0);
    EXPECT_EQ(list.boxes[25]->draws, 0);
}

TEST_F(DisplayCullingTest, HitTestsLeaveRowsAwayFromThePointAlone) {
    scrollTo(600);
    const auto target = stage->pointerTargetAt({150, 70});  // the top of the window, beside the label: row 15
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), "row15");
    int tested = 0;
    for (const auto& box : list.boxes) tested += box->hitTests;
    EXPECT_LE(tested, 1);
}

TEST_F(DisplayCullingTest, AChildOutsideItsMasksAreaIsNotDrawnAndShowsAgainInside) {
    window->setVisible(false);
    auto holder = stage->addChild(std::make_shared<Sprite>());
    auto child = holder->addChild(std::make_shared<CountingShape>());
    child->graphics().beginFill(0xFF0000);
    child->graphics().drawRect(0, 0, 20, 20);
    child->setX(10);
    child->setY(10);
    auto mask = stage->addChild(std::make_shared<Shape>());
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 100, 100);
    holder->setMask(mask);
    EXPECT_TRUE(colorNear(frame()->getPixel32(20, 20), 0xFFFF0000));
    const int drawn = child->draws;

    struct Step {
        std::string name;
        double childX, maskX;
        bool shows;  // at the child's middle
    };
    const std::vector<Step> steps{
        {"child moved out", 150, 0, false},
        {"child moved back in", 10, 0, true},
        {"mask moved away", 10, 150, false},
        {"mask moved back", 10, 0, true},
    };
    for (const auto& s : steps) {
        child->setX(s.childX);
        mask->setX(s.maskX);
        const int before = child->draws;
        auto shown = frame();
        EXPECT_TRUE(colorNear(shown->getPixel32(static_cast<int>(s.childX) + 10, 20), s.shows ? 0xFFFF0000 : 0xFFFFFFFF))
            << s.name;
        // Back inside, it may come from the layer's kept picture.
        if (!s.shows) {
            EXPECT_EQ(child->draws, before) << s.name;
        }
    }
    EXPECT_GT(child->draws, drawn);
}

}  // namespace
}  // namespace qx
