/*
 * Checks that pictures kept for faster drawing stay within a shared budget and that drawing stays
 * right when some are dropped. The first test uses a budget of its own with fake entries and exact
 * sizes. The others render real rows on a stage against the process-wide budget, which fills as
 * frames are drawn and shrinks when content leaves the stage.
 */
#include "platform/display/PictureBudget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

using test::colorNear;
using test::DisplayFixture;

// Only records that the budget asked for its picture to be dropped, so a test can see which
// entries had to go.
struct FakePicture : PictureBudget::Entry {
    bool dropped = false;
    void dropPicture() override { dropped = true; }
};

TEST(PictureBudgetLimitTest, PicturesDrawnLeastRecentlyGoFirst) {
    PictureBudget budget;
    budget.setLimit(300);
    FakePicture a, b, c, d, huge;
    EXPECT_TRUE(budget.keep(a, 100));
    EXPECT_TRUE(budget.keep(b, 100));
    EXPECT_TRUE(budget.keep(c, 100));
    // The budget is full at 300. Touching a makes b the least recently used, so b goes when d
    // needs 100.
    budget.touch(a);
    EXPECT_TRUE(budget.keep(d, 100));
    EXPECT_TRUE(b.dropped);
    EXPECT_FALSE(a.dropped || c.dropped);
    EXPECT_EQ(budget.used(), 300u);

    // A picture larger than the whole budget is not kept, and drops nothing.
    EXPECT_FALSE(budget.keep(huge, 301));
    EXPECT_FALSE(huge.kept() || c.dropped);

    // The order is now c, a, d. Dropping c leaves 200, still over 150, so a goes too and d remains
    // with 100.
    budget.setLimit(150);
    EXPECT_TRUE(c.dropped && a.dropped);
    EXPECT_TRUE(d.kept());
    EXPECT_EQ(budget.count(), 1);
    {
        FakePicture brief;
        EXPECT_TRUE(budget.keep(brief, 50));
        EXPECT_EQ(budget.used(), 150u);
    }
    EXPECT_EQ(budget.used(), 100u);  // a picture that goes stops counting
}

constexpr double PICTURE_BUDGET_ROW_HEIGHT = 40;

// A row whose box, label and scaled picture are all kept as pictures; the box and the picture
// take the row's own colours.
SpritePtr row(int i) {
    auto r = std::make_shared<Sprite>();
    auto box = r->addChild(std::make_shared<Shape>());
    box->graphics().beginFill(static_cast<std::uint32_t>(0x200000 + i * 0x000301));
    box->graphics().drawRoundRect(0, 0, 200, PICTURE_BUDGET_ROW_HEIGHT - 4, 12);
    auto label = r->addChild(std::make_shared<TextField>());
    label->setWidth(90);
    label->setHeight(24);
    label->setText("Row " + std::to_string(i));
    label->setX(4);
    // From row 65 on the subtraction goes below zero and wraps in the cast; the expected pixel in
    // the test is built from the same expression and wraps alike.
    auto picture = std::make_shared<BitmapData>(8, 8, false, static_cast<std::uint32_t>(0x0040FF - i * 0x000100));
    auto shown = r->addChild(std::make_shared<Bitmap>(picture));
    shown->setScaleX(2);
    shown->setScaleY(2);
    shown->setX(120);
    shown->setY(10);
    r->setY(i * PICTURE_BUDGET_ROW_HEIGHT);
    return r;
}

class PictureBudgetTest : public DisplayFixture {
protected:
    // The budget is one instance for the whole process, so a limit changed here must be restored
    // for later tests.
    PictureBudgetTest() : _savedLimit(PictureBudget::instance().limit()) {}
    ~PictureBudgetTest() override { PictureBudget::instance().setLimit(_savedLimit); }

private:
    std::size_t _savedLimit;
};

TEST_F(PictureBudgetTest, RowsShownOneAfterAnotherStayWithinTheBudgetAndDrawRight) {
    // One row needs 8160 + 2632 + 400 = 11192 pixels for box, label and picture. Three rows at 4
    // bytes a pixel make the limit 134304.
    PictureBudget& budget = PictureBudget::instance();
    // Room for the pictures of about three rows.
    budget.setLimit(3 * (204 * 40 + 94 * 28 + 20 * 20) * 4);
    auto window = stage->addChild(std::make_shared<Sprite>());
    auto list = window->addChild(std::make_shared<Sprite>());
    for (int i = 0; i < 300; ++i) list->addChild(row(i));
    int keptMost = 0;
    for (int i = 0; i < 300; ++i) {
        // Row i starts at y = 40 x i, so this brings exactly that row to the top. There x 180 hits
        // only the box, and x 130 falls in the picture, which spans 120 to 136.
        window->setScrollRect(Rectangle{0, i * PICTURE_BUDGET_ROW_HEIGHT, 200, PICTURE_BUDGET_ROW_HEIGHT});
        for (int frame = 0; frame < 2; ++frame) {  // the second makes the pictures
            auto shown = render(*stage, 200, 40);
            ASSERT_LE(budget.used(), budget.limit()) << "row " << i;
            ASSERT_TRUE(colorNear(shown->getPixel32(180, 20), 0xFF000000u | (0x200000 + i * 0x000301))) << "row " << i;
            ASSERT_TRUE(colorNear(shown->getPixel32(130, 20), 0xFF000000u | (0x0040FF - i * 0x000100))) << "row " << i;
            keptMost = std::max(keptMost, budget.count());
        }
    }
    // Each row has three pictures: at least one full row must have been kept, and at most the
    // number four rows would have.
    EXPECT_GE(keptMost, 3);
    EXPECT_LE(keptMost, 4 * 3);
}

TEST_F(PictureBudgetTest, AScreenTakenOffTheStageGivesItsPicturesBack) {
    PictureBudget& budget = PictureBudget::instance();
    const std::size_t usedBefore = budget.used();
    auto screen = stage->addChild(std::make_shared<Sprite>());
    for (int i = 0; i < 5; ++i) screen->addChild(row(i));
    render(*stage);
    render(*stage);
    EXPECT_GT(budget.used(), usedBefore);
    stage->removeChild(screen);
    // The pictures are given back by the removal itself, with no further render in between.
    EXPECT_EQ(budget.used(), usedBefore);
    // Shown again, it draws as before.
    stage->addChild(screen);
    EXPECT_TRUE(colorNear(render(*stage)->getPixel32(180, 20), 0xFF200000));
}

}  // namespace
}  // namespace qx
