/*
 * Checks the easing curves TweenHelper registers by name, the straight-line ease of SlideIn and
 * the movement of a tween without an ease. The curves are read back through EaseRegistry, so the
 * tests cover the registration as well as the shape. The registry is shared between tests, which
 * is why the constructor sets the default ease and runs init() again each time.
 */
#include "ui/tween/TweenHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/tween/EaseRegistry.h"
#include "platform/tween/Tween.h"
#include "support/CoreFixture.h"
#include "support/FakeTweenTarget.h"
#include "ui/tween/SlideIn.h"

namespace qx {
namespace {

class TweenHelperTest : public test::CoreFixture {
protected:
    TweenHelperTest() {
        EaseRegistry::setDefaultEase("linear");
        TweenHelper::init();
    }
    // Stops tweens a test left unfinished, so they do not run on into the next one.
    ~TweenHelperTest() override { Tween::killAll(); }
    static double at(const char* name, double p) { return EaseRegistry::find(name)(p); }
    // The highest value over the progress range.
    static double peak(const char* name) {
        double best = 0;
        // Samples 10001 points, a step of 0.0001, so a peak is found only to the grid; the peaks
        // are therefore compared within 1e-4 and the single points below within 1e-9.
        for (int i = 0; i <= 10000; ++i) best = std::max(best, at(name, i / 10000.0));
        return best;
    }
};

TEST_F(TweenHelperTest, EveryCurveStartsAtZeroEndsAtOneAndPeaksAsDrawn) {
    struct Case {
        const char* name;
        double peak;
    };
    const Case cases[] = {{"playersComingIn", 1.1943}, {"buttonEase", 1.1487}, {"songPanels", 1.0185},
                          {"popUpTransitionIn", 1.0458}, {"customBounce", 1.0282}, {"cardCollapse", 1.0282},
                          {"cardFlip", 1.0360}, {"pulse", 1.0360}, {"popUp", 1.0360}, {"pop", 1.0360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EaseRegistry::contains(c.name));
        EXPECT_EQ(at(c.name, 0), 0);
        EXPECT_EQ(at(c.name, 1), 1);
        EXPECT_NEAR(peak(c.name), c.peak, 1e-4);
    }
    EXPECT_NEAR(at("playersComingIn", 1.0 / 3), 1.088, 1e-9);
    EXPECT_NEAR(at("playersComingIn", 2.0 / 3), 1, 1e-9);
    EXPECT_NEAR(at("popUpTransitionIn", 1.0 / 3), 0.848, 1e-9);
    EXPECT_NEAR(at("popUpTransitionIn", 2.0 / 3), 1.028, 1e-9);
    EXPECT_NEAR(at("songPanels", 0.5), 0.828, 1e-9);
    EXPECT_NEAR(TweenHelper::PICTURE_COMING_IN()(1.0 / 3), 1.088, 1e-9);
    EXPECT_EQ(TweenHelper::POPUP_COMING_IN().segments().size(), 3u);
}

TEST_F(TweenHelperTest, TheConstantsRegisterTheirNamesOnFirstUse) {
    EaseRegistry::reset();
    // Both resets are needed: one empties the registry, the other makes the next use of a constant
    // register its curves again.
    TweenHelper::resetInstance();
    EXPECT_FALSE(EaseRegistry::contains("buttonEase"));
    TweenHelper::BUTTON_EASE();
    EXPECT_TRUE(EaseRegistry::contains("buttonEase"));
    EXPECT_TRUE(EaseRegistry::contains("songPanels"));
    // First use of a constant brings in only part of the names; "popUp" appears after init().
    EXPECT_FALSE(EaseRegistry::contains("popUp"));
}

TEST_F(TweenHelperTest, SlideInOvershootsInStraightLines) {
    struct Case {
        double p, ratio;
    };
    // Two straight lines: up to 0.8 the slope is 1.35, so 0.5 gives 0.675 and 0.8 gives 1.08. The
    // remaining 0.2 falls back by 0.08, so 0.9 gives 1.04.
    for (const Case& c : {Case{0, 0}, Case{0.5, 0.675}, Case{0.8, 1.08}, Case{0.9, 1.04}, Case{1, 1}}) {
        EXPECT_NEAR(SlideIn::ease.getRatio(c.p), c.ratio, 1e-12) << c.p;
    }
    auto target = std::make_shared<test::FakeTweenTarget>();
    Tween::to(target, 1, {{"x", 100}}, {.ease = SlideIn::ease});
    loop().advance(500);
    EXPECT_NEAR((*target)["x"], 67.5, 1.5);
}

TEST_F(TweenHelperTest, ARegistrationAgainReplacesTheCurveForLaterLookups) {
    // Each segment starts where the one before ended, at 0.86 and then 1.008, which keeps the
    // curve unbroken.
    CustomEase::create("popUp", {{0, 0.608, 0.86}, {0.86, 1.112, 1.008}, {1.008, 0.904, 1}});
    EXPECT_NEAR(peak("popUp"), 1.0384, 1e-4);
    // A second init() overwrites the replacement as well, so the registered peak is back at
    // 1.0360.
    TweenHelper::init();
    EXPECT_NEAR(peak("popUp"), 1.0360, 1e-4);
}

TEST_F(TweenHelperTest, ATweenWithoutAnEaseMovesLinearly) {
    auto target = std::make_shared<test::FakeTweenTarget>();
    Tween::to(target, 1, {{"x", 100}});
    loop().advance(250);
    EXPECT_NEAR((*target)["x"], 25, 1.5);
}

}  // namespace
}  // namespace qx
