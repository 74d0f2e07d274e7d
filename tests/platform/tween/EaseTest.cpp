/*
 * Checks the easing curves in three ways: by calling a registered curve directly, by calling a
 * CustomEase built from segments, and by running tweens and reading the target part way. A curve
 * maps progress from 0 to 1 onto a share of the distance, which may leave that range on the way.
 * The tween tests rest on the fixture's clock, moved by advance() in milliseconds, while tween
 * durations are in seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/CustomEase.h"
#include "platform/tween/EaseRegistry.h"

namespace qx::test {
namespace {

using EaseTest = TweenFixture;

// An unknown name fails the test but returns -1 instead of calling an empty function, so the
// remaining curves are still checked.
double ease(const std::string& name, double p) {
    auto fn = EaseRegistry::find(name);
    EXPECT_TRUE(fn) << name;
    return fn ? fn(p) : -1;
}

// Half time tells the powers apart: quadOut gives 1 - 0.5^2 = 0.75, and quintOut 1 - 0.5^5 = 1 -
// 1/32. backIn is below zero there because it first pulls back.
TEST_F(EaseTest, StandardCurvesAtHalfTime) {
    const struct {
        const char* name;
        double half;
    } cases[] = {
        {"linear", 0.5},         {"quadIn", 0.25},           {"quadOut", 0.75},
        {"quadInOut", 0.5},      {"cubicIn", 0.125},         {"cubicOut", 0.875},
        {"quartOut", 0.9375},    {"quintOut", 1 - 1.0 / 32}, {"strongOut", 1 - 1.0 / 32},
        {"sineOut", 0.70710678}, {"sineInOut", 0.5},         {"expoOut", 1 - 1.0 / 32},
        {"circOut", 0.8660254},  {"backIn", -0.0876975},     {"bounceOut", 0.765625},
        {"elasticInOut", 0.5},
    };
    for (const auto& c : cases) EXPECT_NEAR(ease(c.name, 0.5), c.half, 1e-6) << c.name;
}

// The ends must be exact for a tween to land on its target. A bare 1 - 2^(-10p) would stop 1/1024
// short at p = 1, well outside this tolerance.
TEST_F(EaseTest, EveryStandardCurveStartsAtZeroAndEndsAtOne) {
    for (std::string family :
         {"quad", "cubic", "quart", "quint", "strong", "sine", "expo", "circ", "back", "elastic", "bounce"}) {
        for (std::string kind : {"In", "Out", "InOut"}) {
            EXPECT_NEAR(ease(family + kind, 0), 0, 1e-9) << family + kind;
            EXPECT_NEAR(ease(family + kind, 1), 1, 1e-9) << family + kind;
        }
    }
}

TEST_F(EaseTest, OvershootingCurvesLeaveTheRange) {
    auto maxOf = [](const std::string& name) {
        double m = 0;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, ease(name, i / 1000.0));
        return m;
    };
    EXPECT_GT(maxOf("backOut"), 1.09);
    EXPECT_GT(maxOf("elasticOut"), 1.3);
    EXPECT_LE(maxOf("bounceOut"), 1 + 1e-9);
}

// The quadratic-segment curves, checked against their tabulated values and peaks.
const std::vector<CustomEase::Segment> kPlayersComingIn{{0, 0.838, 1.088}, {1.088, 1.338, 1}, {1, 0.662, 1}};
// Each segment is {start, control, end} and starts where the last one ended. The controls lie
// evenly about a join (0.848 - 0.591 = 1.105 - 0.848 = 0.257), so the speed doesn't jump there.
const std::vector<CustomEase::Segment> kPopUpTransitionIn{{0, 0.591, 0.848}, {0.848, 1.105, 1.028}, {1.028, 0.951, 1}};
const std::vector<CustomEase::Segment> kSongPanels{{0, 0.57799, 0.828}, {0.828, 1.078, 1}};
const std::vector<CustomEase::Segment> kCardFlip{{0, 0.59, 0.844}, {0.844, 1.098, 1.016}, {1.016, 0.934, 1}};

// Segments share the time equally whatever distance they cover, so three segments join at 1/3 and
// 2/3, and two join at 1/2.
TEST_F(EaseTest, CustomCurveValuesAtSegmentJoinsAndEnds) {
    const struct {
        const std::vector<CustomEase::Segment>* segments;
        double p;
        double value;
    } cases[] = {
        {&kPlayersComingIn, 0, 0},
        {&kPlayersComingIn, 1.0 / 3, 1.088},
        {&kPlayersComingIn, 2.0 / 3, 1},
        {&kPlayersComingIn, 1, 1},
        {&kPopUpTransitionIn, 1.0 / 3, 0.848},
        {&kPopUpTransitionIn, 2.0 / 3, 1.028},
        {&kPopUpTransitionIn, 1, 1},
        {&kSongPanels, 0.5, 0.828},
        {&kSongPanels, 1, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(CustomEase(*c.segments)(c.p), c.value, 1e-9) << "p=" << c.p;
}

// The expected figures follow from the segments. In {1.088, 1.338, 1} the top is at t = 0.25 /
// 0.588 = 0.425, with value 1.088 + 0.0625 / 0.588 = 1.1943; as the second of three segments that
// is p = 1.425 / 3 = 0.475.
TEST_F(EaseTest, CustomCurvePeaksAndDips) {
    const struct {
        const std::vector<CustomEase::Segment>* segments;
        double peak, peakAt, low, lowAt;
    } cases[] = {
        {&kPlayersComingIn, 1.1943, 0.475, 0.8310, 0.833},
        {&kPopUpTransitionIn, 1.0458, 0.590, 0.9809, 0.870},
        {&kCardFlip, 1.0360, 0.585, 0.9706, 0.851},
    };
    for (const auto& c : cases) {
        CustomEase curve(*c.segments);
        double peak = 0, peakAt = 0;
        for (int i = 0; i <= 10000; ++i) {
            const double p = i / 10000.0;
            if (curve(p) > peak) peak = curve(p), peakAt = p;
        }
        double low = peak, lowAt = peakAt;
        // Starts at the peak, because from p = 0 the lowest value would be the curve's own start.
        for (int i = static_cast<int>(peakAt * 10000); i <= 10000; ++i) {
            const double p = i / 10000.0;
            if (curve(p) < low) low = curve(p), lowAt = p;
        }
        EXPECT_NEAR(peak, c.peak, 1e-4);
        // Looser than the value check: a curve is flat around its peak, so a small shift in time
        // hardly changes the value.
        EXPECT_NEAR(peakAt, c.peakAt, 2e-3);
        EXPECT_NEAR(low, c.low, 1e-4);
        EXPECT_NEAR(lowAt, c.lowAt, 2e-3);
    }
}

// A tween keeps the curve its name stood for when it was made. Both run for 0.3 s, so 100 ms ends
// the first of three segments: 0.844 on the old curve, 0.86 on the new one.
TEST_F(EaseTest, RegisteringANameAgainReplacesItsCurveForLaterTweens) {
    CustomEase::create("popUp", kCardFlip);
    auto target2 = std::make_shared<FakeTweenTarget>();
    Tween::to(t(), 0.3, {{"x", 1}}, {.ease = "popUp"});
    CustomEase::create("popUp", {{0, 0.608, 0.86}, {0.86, 1.112, 1.008}, {1.008, 0.904, 1}});
    Tween::to(target2, 0.3, {{"x", 1}}, {.ease = "popUp"});
    advance(100);  // the end of the first segment
    EXPECT_NEAR((*target)["x"], 0.844, 1e-9);
    EXPECT_NEAR((*target2)["x"], 0.86, 1e-9);
}

TEST_F(EaseTest, UnknownNameWarnsAndUsesTheDefault) {
    Tween::to(t(), 1, {{"x", 100}}, {.ease = "wobbleOut"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("wobbleOut"), std::string::npos);
    advance(500);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
}

TEST_F(EaseTest, ATweenWithoutEaseUsesTheDefaultEase) {
    EaseRegistry::reset();  // the tween facility's own default
    Tween::to(t(), 1, {{"x", 100}});
    EaseRegistry::setDefaultEase("linear");
    Tween::to(std::make_shared<FakeTweenTarget>(), 1, {{"x", 100}});  // made after the change
    auto linear = std::make_shared<FakeTweenTarget>();
    Tween::to(linear, 1, {{"x", 100}});
    advance(500);
    // At half time 75 is what quadOut gives and 50 what linear gives, so changing the default left
    // the earlier tween alone.
    EXPECT_NEAR((*target)["x"], 75, 1e-9);
    EXPECT_NEAR((*linear)["x"], 50, 1e-9);
}

// At p = 0.8 the function gives 1 + 0.4 * 0.2 = 1.08, hence 108: a value past the target isn't
// clamped.
TEST_F(EaseTest, AFunctionServesAsEase) {
    Tween::to(t(), 1, {{"x", 100}}, {.ease = [](double p) { return p < 0.8 ? 1.35 * p : 1 + 0.4 * (1 - p); }});
    advance(800);
    EXPECT_NEAR((*target)["x"], 108, 1e-9);
    advance(200);
    EXPECT_NEAR((*target)["x"], 100, 1e-9);
}

}  // namespace
}  // namespace qx::test
