/*
 * Checks the layers laid over a screen: the loading overlay, the overlay with a cut-out, the tip,
 * and the online status clip. Each overlay is put on the fixture's stage, and simulated presses,
 * taps and moves show what reaches the objects below. The loading tests depend on the wheel that
 * LoadingAnimationFactory shares, so showing a second overlay affects the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"
#include "ui/generic/CutOverlay.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/generic/SimpleTip.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/helpers/OnlineStatusHelper.h"

namespace qx::test {
namespace {

class OverlaysTest : public ClipFixture {
protected:
    // These sizes and the ratio are static state of UIUtils, so they are set anew for each test,
    // before any overlay is built.
    OverlaysTest() {
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 0.5;
    }
    // Gives null both when there is no animation container and when the wheel has left it, which
    // is how the test sees that another overlay took the wheel.
    static DisplayObjectPtr wheelOf(const DisplayObjectContainer& holder) {
        auto animation = std::dynamic_pointer_cast<DisplayObjectContainer>(
            holder.getDescendant("animation"));
        return animation ? animation->getChildByName("wheel") : nullptr;
    }
};

TEST_F(OverlaysTest, LoadingOverlayInAScaledParentShowsTheWheelAtTheScaleRatio) {
    auto parent = std::make_shared<Sprite>();
    parent->setScaleX(2);
    parent->setScaleY(2);
    stage->addChild(parent);
    auto overlay = std::make_shared<LoadingOverlay>(300, 200);
    parent->addChild(overlay);
    auto modalHolder = std::dynamic_pointer_cast<DisplayObjectContainer>(overlay->getChildAt(0));
    ASSERT_TRUE(modalHolder);
    EXPECT_EQ(modalHolder->getChildAt(0)->name(), "modal");
    auto wheel = wheelOf(*modalHolder);
    ASSERT_TRUE(wheel);
    // The parent doubles everything, so the wheel's own scale must be 0.25 to appear at the ratio
    // of 0.5. Its x of 150 is half the overlay's width of 300.
    EXPECT_DOUBLE_EQ(wheel->scaleX() * parent->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(wheel->x(), 150);
    EXPECT_EQ(wheel, LoadingAnimationFactory::getLoadingWheel()) << "the shared wheel";

    // A second overlay takes the shared wheel over.
    auto second = std::make_shared<LoadingOverlay>(100, 100);
    stage->addChild(second);
    // A display object has one parent at a time, so adding the shared wheel to the second overlay
    // takes it out of the first.
    EXPECT_EQ(wheelOf(*modalHolder), nullptr);
    EXPECT_NE(LoadingAnimationFactory::getLoadingWheel(true), LoadingAnimationFactory::getLoadingWheel());

    // Presses on the overlay go no further.
    int stagePresses = 0;
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&] { ++stagePresses; });
    press(10, 10);
    EXPECT_EQ(stagePresses, 0);
}

TEST_F(OverlaysTest, ComplementTilesTheStageAndSkipsEmptyRectangles) {
    const auto inside = CutOverlay::complement({100, 200, 300, 400}, 640, 1136);
    // The stage is cut along the hole's four edges into a grid of three by three, and the hole
    // itself is left out. The areas must add up to 727040 - 120000 = 607040.
    ASSERT_EQ(inside.size(), 8u);
    double area = 0;
    for (const auto& r : inside) area += r.width * r.height;
    EXPECT_DOUBLE_EQ(area, 640.0 * 1136 - 300 * 400);
    const auto atLeftEdge = CutOverlay::complement({0, 200, 300, 400}, 640, 1136);
    // With the hole at x 0 the three rectangles to its left have no width and are left out: 8 - 3
    // = 5.
    EXPECT_EQ(atLeftEdge.size(), 5u);
    for (const auto& r : atLeftEdge) EXPECT_GT(r.x + r.width, 0);
}

TEST_F(OverlaysTest, CutOverlayPassesTapsOnlyInsideTheIntersectionAndFreezesMoves) {
    auto below = box(0, 0, 640, 1136);
    int taps = 0;
    below->addEventListener(MouseEvent::CLICK, [&] { ++taps; });
    int moves = 0;
    below->addEventListener(MouseEvent::MOUSE_MOVE, [&] { ++moves; });
    auto overlay = std::make_shared<CutOverlay>();
    // The cut-out spans 100 to 300 and the tap area 150 to 450 on both axes, so taps get through
    // between 150 and 300.
    overlay->initCutout(Rectangle{100, 100, 200, 200}, 0x20A7FC, 0.9, Rectangle{150, 150, 300, 300});
    stage->addChild(overlay);

    struct Case {
        double x, y;
        bool passes;
    };
    const std::vector<Case> cases = {
        {200, 200, true},   // inside both
        {120, 120, false},  // in the cut-out, outside the tap area
        {400, 400, false},  // in the tap area, outside the cut-out (dimmed)
        {600, 1000, false}, // elsewhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const int before = taps;
        tap(c.x, c.y);
        EXPECT_EQ(taps - before, c.passes ? 1 : 0);
    }
    // Both points lie where taps pass, yet moves are held back there as well until the overlay
    // leaves the stage.
    move(200, 200);
    move(210, 210);
    EXPECT_EQ(moves, 0);
    stage->removeChild(overlay);
    move(220, 220);
    EXPECT_EQ(moves, 1);
}

TEST_F(OverlaysTest, SimpleTipFadesInAndATapRemovesIt) {
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    auto tip = std::make_shared<SimpleTip>(300, 200, std::nullopt, Value(), std::string("SECOND_LINE"), Value());
    holder->addChild(tip);
    // A missing first text leaves its field empty and doesn't move the second one up.
    EXPECT_EQ(tip->tip()->getDescendantAs<TextField>("textAnimation.textfield")->text(), "");
    EXPECT_EQ(tip->tip()->getDescendantAs<TextField>("textAnimation.textfield1")->text(), "SECOND_LINE");
    EXPECT_DOUBLE_EQ(tip->band()->y(), 300);
    loop().advance(400);
    EXPECT_DOUBLE_EQ(tip->band()->alpha(), 1);
    EXPECT_DOUBLE_EQ(tip->tip()->alpha(), 1);
    // The band starts at y 300, so this tap falls just inside it.
    tap(10, 310);
    EXPECT_EQ(tip->parent(), nullptr);
}

TEST_F(OverlaysTest, OnlineStatusFlagWinsOverOnline) {
    auto status = clip(3);
    // The second flag decides first: when set, the frame is 3 whether online or not. Otherwise
    // offline is 1 and online is 2.
    const std::vector<std::tuple<bool, bool, int>> cases = {{false, false, 1}, {true, false, 2}, {true, true, 3}, {false, true, 3}};
    for (const auto& [online, fishy, frame] : cases) {
        OnlineStatusHelper::setupOnlineStatus(*status, online, fishy);
        EXPECT_EQ(status->currentFrame(), frame);
    }
}

}  // namespace
}  // namespace qx::test
