#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/PlatformWarnings.h"

namespace qx {
namespace {

Point onCircle(double degrees, double r) {
    const double a = degrees * std::numbers::pi / 180;
    return {r * std::cos(a), r * std::sin(a)};
}

TEST(GraphicsTest, WedgesCoverTheirSweepOnly) {
    struct Case {
        double start, sweep;
        std::vector<double> inside, outside;  // directions in degrees, tested at half the radius
    };
    const std::vector<Case> cases{
        // From 12 o'clock a quarter clockwise: the top-right quarter.
        {-90, 90, {-80, -10}, {10, -100, 170}},
        // The same counter-clockwise: the top-left quarter.
        {-90, -90, {-100, -170}, {-80, 10}},
        // A sweep that is not a multiple of the 30-degree segments.
        {0, 100, {5, 95}, {105, -5}},
        // More than a full turn counts as one.
        {0, 720, {10, 100, 190, 280}, {}},
    };
    for (const auto& k : cases) {
        Graphics g;
        g.beginFill(0xFEE93B);
        g.drawWedge(0, 0, 100, k.start, k.sweep);
        g.endFill();
        for (double d : k.inside) EXPECT_TRUE(g.hitTest(onCircle(d, 50))) << k.start << "+" << k.sweep << " at " << d;
        for (double d : k.outside) EXPECT_FALSE(g.hitTest(onCircle(d, 50))) << k.start << "+" << k.sweep << " at " << d;
        // The arc stays on the circle: the quadratic pieces bulge by well under a unit.
        // Off the middle by a little: a point level with the straight edges is ambiguous.
        const double middle = k.start + std::clamp(k.sweep, -360.0, 360.0) / 2 + 3;
        EXPECT_TRUE(g.hitTest(onCircle(middle, 99.5))) << k.start << "+" << k.sweep;
        EXPECT_FALSE(g.hitTest(onCircle(middle, 100.5))) << k.start << "+" << k.sweep;
    }
}

TEST(GraphicsTest, FillsUseTheEvenOddRuleAndLinesAreHitAlongThemselves) {
    Graphics g;
    g.beginFill(0, 0);  // invisible, still hit
    g.drawRect(0, 0, 100, 100);
    g.drawRect(25, 25, 50, 50);  // a hole
    g.endFill();
    EXPECT_TRUE(g.hitTest({10, 10}));
    EXPECT_FALSE(g.hitTest({50, 50}));

    Graphics line;
    line.lineStyle(6, 0xFF0000);
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    EXPECT_TRUE(line.hitTest({50, 2.5}));
    EXPECT_FALSE(line.hitTest({50, 4}));
}

TEST(GraphicsTest, EndingAFillClosesItsOutline) {
    Graphics g;
    g.lineStyle(4, 0);
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, 100);
    g.endFill();
    // Just outside the fill, on the closing edge from (100, 100) back to (0, 0).
    EXPECT_TRUE(g.hitTest({50 - 1, 50 + 1}));
    EXPECT_FALSE(g.hitTest({30, 70}));
}

TEST(GraphicsTest, BadInputIsReportedAndDrawsNothing) {
    PlatformWarningCapture warnings;
    Graphics g;
    g.beginGradientFill(GradientType::Linear, {}, {}, {});
    g.drawCircle(0, 0, -5);
    g.lineTo(std::nan(""), 0);
    g.drawRect(0, 0, INFINITY, 4);
    EXPECT_TRUE(g.isEmpty());
    EXPECT_EQ(warnings.messages.size(), 4u);
    // Mismatched lists: the common part is used.
    g.beginGradientFill(GradientType::Radial, {0xFF0000, 0x0000FF, 0x00FF00}, {1, 1}, {0, 255});
    g.drawRect(0, 0, 10, 10);
    EXPECT_FALSE(g.isEmpty());
    EXPECT_TRUE(warnings.contains("using the first 2"));
}

TEST(GraphicsTest, ClearAndCopyReplaceTheDrawing) {
    Graphics a, b;
    a.beginFill(0);
    a.drawCircle(10, 10, 10);
    b.copyFrom(a);
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(b.hitTest({10, 10}));
    EXPECT_EQ(b.bounds(false), (Rectangle{0, 0, 20, 20}));
}

}  // namespace
}  // namespace qx
