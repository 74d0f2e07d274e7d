/*
 * Checks a pie-shaped timer that holds 30 ready-drawn shapes and shows the one nearest to its
 * progress. Some tests follow the choice of shape; others draw a shape into a bitmap and read
 * pixel colours at given angles. The wedge opens counter-clockwise from 12 o'clock, while the
 * power-up colour covers a fixed part of the disc measured clockwise from there, so it shows just
 * in the fuller shapes. Redrawing is tracked through the change stamps of the shapes' graphics.
 */
#include "quiz/screen/PieTimerGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

constexpr std::uint32_t YELLOW = PieTimerGraphic::MAIN_COLOR;
constexpr std::uint32_t BLUE = PieTimerGraphic::POWERUP_COLOR;

// A shape of a pie of size 100, drawn into a picture with its centre at (50, 50).
class Drawn {
public:
    // The shapes are drawn around their own origin, hence the shift to the middle. The opaque
    // black ground differs from both pie colours, so bare pixels are not counted as either.
    explicit Drawn(const Shape& shape) : _bitmap(100, 100, false, 0xFF000000) {
        _bitmap.draw(shape, Matrix::translation(50, 50));
    }
    // The colour 40 units from the centre, at a clockwise angle from 12 o'clock.
    std::uint32_t at(double degreesClockwise) const {
        // Angle 0 of cos and sin points to 3 o'clock, and y grows downwards, so angles already run
        // clockwise; taking off 90 moves the start to 12 o'clock. 0 degrees reads pixel (50, 10),
        // and 90 degrees reads (90, 50).
        const double a = (degreesClockwise - 90) * std::numbers::pi / 180;
        return _bitmap.getPixel(static_cast<int>(std::lround(50 + 40 * std::cos(a))),
                                static_cast<int>(std::lround(50 + 40 * std::sin(a))));
    }
    int count(std::uint32_t colour) const {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) n += _bitmap.getPixel(x, y) == colour;
        return n;
    }

private:
    BitmapData _bitmap;
};

class PieTimerGraphicTest : public test::CoreFixture {};

TEST_F(PieTimerGraphicTest, ShowsTheShapeOfTheRoundedShareAndClamps) {
    auto pie = std::make_shared<PieTimerGraphic>(100);
    ASSERT_EQ(pie->numFrames(), 30);
    EXPECT_DOUBLE_EQ(pie->radius(), 50);
    EXPECT_EQ(pie->shownFrame(), 0);
    ASSERT_EQ(pie->numChildren(), 1);
    EXPECT_TRUE(pie->frameShape(0)->graphics().isEmpty());
    struct Case {
        double progress;
        int frame;
        double stored;
    };
    // The frame is progress * 29, rounded with halves going up: 0.5 gives 14.5 and so 15, 1/58
    // gives 0.5 and so 1, and 0.49 gives 14.21 and so 14. The stored progress is clamped to 0 to 1
    // but not rounded.
    const std::vector<Case> cases = {
        {0.5, 15, 0.5}, {1.0 / 58, 1, 1.0 / 58}, {0.49, 14, 0.49}, {1, 29, 1}, {2, 29, 1}, {-0.5, 0, 0}, {0.999, 29, 0.999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        pie->setProgress(c.progress);
        EXPECT_EQ(pie->shownFrame(), c.frame);
        EXPECT_DOUBLE_EQ(pie->progress(), c.stored);
        ASSERT_EQ(pie->numChildren(), 1) << "exactly one shape on show";
        EXPECT_EQ(pie->getChildAt(0), pie->frameShape(c.frame));
    }
}

// Shape i covers i/29 of the disc and ends at 12 o'clock when read clockwise. Shape 7 thus spans
// about 273 to 360 degrees, which includes 315 but not 45, and shape 15 spans about 174 to 360.
TEST_F(PieTimerGraphicTest, EachShapeIsAWedgeFromTwelveOClockTurningCounterClockwise) {
    auto pie = std::make_shared<PieTimerGraphic>(100);
    const Drawn full(*pie->frameShape(29));
    for (double a : {1.0, 90.0, 180.0, 270.0, 359.0}) EXPECT_EQ(full.at(a), YELLOW) << a;
    const Drawn quarter(*pie->frameShape(7));  // 7/29 of the disc: about 87 degrees
    EXPECT_EQ(quarter.at(360 - 45), YELLOW) << "counter-clockwise from 12 o'clock";
    EXPECT_NE(quarter.at(45), YELLOW);
    EXPECT_NE(quarter.at(180), YELLOW);
    const Drawn half(*pie->frameShape(15));
    EXPECT_EQ(half.at(270), YELLOW);
    EXPECT_NE(half.at(90), YELLOW);
    EXPECT_EQ(full.count(BLUE), 0);
}

// With a share of 0.3 the blue part lies between 0 and 108 degrees clockwise, which the wedge
// reaches last. Shape 20 covers about 248 degrees and so starts near 112, just short of the blue;
// shape 21 covers about 261, starts near 99 and shows a thin blue strip.
TEST_F(PieTimerGraphicTest, APowerUpShareColoursTheLeadingPartOfTheWindow) {
    auto pie = std::make_shared<PieTimerGraphic>(100, 0.3);
    for (int i = 1; i < 30; ++i) {
        SCOPED_TRACE(i);
        const Drawn shape(*pie->frameShape(i));
        EXPECT_GT(shape.count(YELLOW), 0);
        if (i <= 20) {
            EXPECT_EQ(shape.count(BLUE), 0);
        } else {
            EXPECT_GT(shape.count(BLUE), 0);
        }
    }
    const Drawn full(*pie->frameShape(29));
    EXPECT_EQ(full.at(10), BLUE);
    EXPECT_EQ(full.at(100), BLUE);
    EXPECT_EQ(full.at(118), YELLOW) << "the power-up part ends 108 degrees clockwise from 12 o'clock";
    EXPECT_EQ(full.at(350), YELLOW);
    const double share = static_cast<double>(full.count(BLUE)) / (full.count(BLUE) + full.count(YELLOW));
    EXPECT_NEAR(share, 0.3, 0.02);
}

TEST_F(PieTimerGraphicTest, ShapesAreDrawnOnceAndAgainOnlyForANewShare) {
    auto pie = std::make_shared<PieTimerGraphic>(100);
    pie->setProgress(1);
    std::vector<std::uint64_t> stamps;
    for (int i = 0; i < 30; ++i) stamps.push_back(pie->frameShape(i)->graphics().changeStamp());
    // The stamps are captured by reference, so the same check serves again once they have been
    // refreshed for the new share.
    auto unchanged = [&] {
        for (int i = 0; i < 30; ++i)
            if (pie->frameShape(i)->graphics().changeStamp() != stamps[static_cast<std::size_t>(i)]) return false;
        return true;
    };
    pie->setProgress(0.3);
    pie->setProgress(0.3);
    pie->setPowerupRatio(0);
    EXPECT_TRUE(unchanged()) << "progress and the same share draw nothing";

    // Shows the full disc, so that 45 degrees is covered and its colour can change on the shape in
    // view.
    pie->setProgress(1);
    pie->setPowerupRatio(0.3);
    EXPECT_FALSE(unchanged());
    EXPECT_EQ(Drawn(*pie->frameShape(pie->shownFrame())).at(45), BLUE) << "the shape on show changes colour at once";
    for (int i = 0; i < 30; ++i) stamps[static_cast<std::size_t>(i)] = pie->frameShape(i)->graphics().changeStamp();
    pie->setPowerupRatio(0.3);
    EXPECT_TRUE(unchanged());
}

}  // namespace
}  // namespace qx
