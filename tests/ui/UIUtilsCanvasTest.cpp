/*
 * Checks the screen-dependent half of UIUtils: scale ratios, stage size, device quality, frame
 * rate, and the helpers that place or stretch clips by those ratios. A test puts a DeviceProfile
 * in force, hands UIUtils a stage with its size, and has the ratios computed before it calls a
 * helper that reads them. All of that is static state shared through UIUtils, which is why the
 * loops over several devices call resetInstance before each row. Expected values come from a
 * canvas of 640 by 1136.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "ui/ScalingHelper.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class UIUtilsCanvasTest : public test::CoreFixture {
protected:
    // What the entry does at the first display: a stage of the screen, its size stored.
    void showOn(const DeviceProfile& profile) {
        // emplace destroys the scope held before and then builds the new one, so two profiles
        // never overlap when a test calls this repeatedly. The profile, stage and sizes all go in
        // before computeScaleRatios, which works from them.
        profileScope.emplace(profile);
        stage = std::make_shared<Stage>(profile.screenWidth, profile.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(profile.screenWidth);
        UIUtils::setStageHeight(profile.screenHeight);
        UIUtils::computeScaleRatios();
    }
    static DeviceProfile phone(int width, int height) {
        DeviceProfile p = DeviceProfile::named("iphone");
        p.screenWidth = width;
        p.screenHeight = height;
        return p;
    }

    // Empty until a test picks a device; some tests fill it directly, without showOn, to leave out
    // the stage or the ratios.
    std::optional<DeviceProfileScope> profileScope;
    std::shared_ptr<Stage> stage;
};

TEST_F(UIUtilsCanvasTest, RatiosFollowTheScreenAndTabletsDivideByOneAndAHalf) {
    struct Case {
        DeviceProfile profile;
        double width, height, scale;
    };
    // Each ratio is the screen side over the canvas side, and scale is the smaller of the two. For
    // 640x960 that is 640 / 640 = 1 and 960 / 1136 = 0.845070, so height decides; for 1125x2436
    // width decides with 1125 / 640 = 1.7578125. The tablet row is divided by 1.5 as well: 1536 /
    // 640 / 1.5 = 1.6.
    const Case cases[] = {
        {phone(750, 1334), 1.171875, 1.174296, 1.171875},
        {phone(640, 960), 1, 0.845070, 0.845070},
        {phone(1125, 2436), 1.7578125, 2.144366, 1.7578125},
        {DeviceProfile::named("ipad"), 1.6, 1.201878, 1.201878},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.profile.screenWidth) + "x" + std::to_string(c.profile.screenHeight));
        UIUtils::resetInstance();
        showOn(c.profile);
        EXPECT_NEAR(UIUtils::widthScaleRatio, c.width, 1e-6);
        EXPECT_NEAR(UIUtils::heightScaleRatio, c.height, 1e-6);
        EXPECT_NEAR(UIUtils::scaleRatio, c.scale, 1e-6);
        // Without the flag a length follows the smaller ratio; with it, the width ratio. The
        // 640x960 and tablet rows tell the two apart.
        EXPECT_DOUBLE_EQ(ScalingHelper::toDeviceDimension(100), 100 * UIUtils::scaleRatio);
        EXPECT_DOUBLE_EQ(ScalingHelper::toDeviceDimension(100, true), 100 * UIUtils::widthScaleRatio);
    }
}

TEST_F(UIUtilsCanvasTest, RatiosAreUnsetUntilComputedAndALaterResizeLeavesThem) {
    // NaN marks a ratio that was not computed yet. It compares unequal even to itself, hence
    // isnan.
    EXPECT_TRUE(std::isnan(UIUtils::scaleRatio));
    EXPECT_TRUE(std::isnan(UIUtils::widthScaleRatio));
    showOn(phone(750, 1334));
    // The resize swaps the sides, and a wide stage is read turned, so the short side still gives
    // 750 / 640 = 1.171875. The stored stage width does change, to 1334.
    stage->setSize(1334, 750);
    UIUtils::setStageWidth(1334);
    UIUtils::setStageHeight(750);
    UIUtils::computeScaleRatios();
    EXPECT_DOUBLE_EQ(UIUtils::scaleRatio, 1.171875);
    EXPECT_EQ(UIUtils::stageWidth(), 1334);
}

TEST_F(UIUtilsCanvasTest, AWideStageIsReadTurned) {
    profileScope.emplace(phone(750, 1334));
    stage = std::make_shared<Stage>(1334, 750);
    UIUtils::setStage(stage);
    UIUtils::setStageWidth(1334);
    UIUtils::setStageHeight(750);
    UIUtils::computeScaleRatios();
    // The .0 keeps the division in floating point; 750 / 640 in integers would be 1.
    EXPECT_DOUBLE_EQ(UIUtils::widthScaleRatio, 750 / 640.0);
    EXPECT_DOUBLE_EQ(UIUtils::heightScaleRatio, 1334 / 1136.0);
}

TEST_F(UIUtilsCanvasTest, AndroidReadsTheLiveStageElseTheScreen) {
    profileScope.emplace(DeviceProfile::named("android"));
    // Android does not use the stored width: the 1 is passed over for the profile's screen as long
    // as there is no stage, and for the stage's current size afterwards.
    UIUtils::setStageWidth(1);
    EXPECT_EQ(UIUtils::stageWidth(), 1080);
    EXPECT_EQ(UIUtils::stageHeight(), 2400);
    stage = std::make_shared<Stage>(1000, 2000);
    UIUtils::setStage(stage);
    EXPECT_EQ(UIUtils::stageWidth(), 1000);
    stage->setSize(900, 1800);
    EXPECT_EQ(UIUtils::stageHeight(), 1800);
}

TEST_F(UIUtilsCanvasTest, DeviceQualityDecidesRenderingAndTransitions) {
    struct Case {
        const char* profile;
        int width, height;
        const char* model;
        const char* os;
        int quality;
    };
    // The last two rows differ only in the os text, which alone moves the quality from 1 to 2. A
    // higher number means a weaker device.
    const Case cases[] = {
        {"iphone", 750, 1334, "iPhone10,1", "14.4.1", 0},
        {"iphone", 640, 960, "iPhone4,1", "9.3", 1},
        {"iphone", 640, 960, "iPod5,1", "9.3", 1},
        {"ipad", 1536, 2048, "iPad7,5", "15.7.1", 0},
        {"ipad", 768, 1024, "iPad2,5", "9.3", 1},
        {"android", 1080, 2400, "SM-G991B", "30", 1},
        {"android", 1080, 2400, "SM-G991B", "18", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.width));
        // Drops the quality of the row before, so the next line sees the state ahead of any
        // computation.
        UIUtils::resetInstance();
        EXPECT_EQ(UIUtils::getSuggestedStageQuality(), "high");  // good until computed
        DeviceProfile p = DeviceProfile::named(c.profile);
        p.screenWidth = c.width;
        p.screenHeight = c.height;
        showOn(p);
        UIUtils::computeDeviceQuality(c.model, c.os);
        EXPECT_EQ(UIUtils::deviceQuality(), c.quality);
        // The argument has no effect on the answer, and qualities 1 and 2 both give "medium".
        EXPECT_EQ(UIUtils::getSuggestedStageQuality("ignored"), c.quality == 0 ? "high" : "medium");
        EXPECT_EQ(UIUtils::isDeviceWithPoorPerformance(), c.quality > 0);
        // Transitions are cut by platform and not by quality: the iPhone4,1 row has quality 1 and
        // keeps them.
        EXPECT_EQ(UIUtils::shouldCutScreenTransition(), std::string(c.profile) == "android");
    }
}

TEST_F(UIUtilsCanvasTest, AndroidWithALowDensityIsTerrible) {
    DeviceProfile p = DeviceProfile::named("android");
    // Changed before showOn, so that the density is part of the profile in force when the quality
    // is computed.
    p.dpi = 240;
    showOn(p);
    UIUtils::computeDeviceQuality("X", "30");
    EXPECT_EQ(UIUtils::deviceQuality(), UIUtils::DEVICE_QUALITY_TERRIBLE);
}

TEST_F(UIUtilsCanvasTest, FrameRateResetNeedsTheStage) {
    // 12 is neither of the defaults used below, 60 and 24, so an unwanted reset would be noticed.
    loop().setFrameRate(12);
    UIUtils::resetToDefaultFrameRate();
    EXPECT_EQ(loop().frameRate(), 12);
    showOn(phone(750, 1334));
    UIUtils::resetToDefaultFrameRate();
    EXPECT_EQ(loop().frameRate(), 60);
    profileScope.emplace(DeviceProfile::named("desktop"));
    EXPECT_EQ(UIUtils::getDefaultFrameRate(), 24);
}

TEST_F(UIUtilsCanvasTest, ScaleAndCenterPlacesTheCanvasOnTheStage) {
    showOn(phone(750, 1334));
    Sprite view;
    view.setX(7);
    view.setY(9);
    // With both flags off only the scale is set, and the position of 7 and 9 stays.
    UIUtils::scaleAndCenterToFit(view, false, false);
    EXPECT_DOUBLE_EQ(view.scaleX(), 1.171875);
    EXPECT_EQ(view.x(), 7);
    EXPECT_EQ(view.y(), 9);
    UIUtils::scaleAndCenterToFit(view, true, true);
    // 640 * 1.171875 fills the width of 750 exactly, so x is 0. The height comes to 1331.25, which
    // leaves 2.75 to share: y is 1.375.
    EXPECT_DOUBLE_EQ(view.x(), 0);
    EXPECT_DOUBLE_EQ(view.y(), (1334 - 1136 * 1.171875) / 2);
    UIUtils::scaleToWidth(view);
    EXPECT_DOUBLE_EQ(view.scaleY(), UIUtils::widthScaleRatio);
}

// Draws the rectangle from the shape's own origin and moves the shape, so x() and y() return the
// values given here.
std::shared_ptr<Shape> box(double width, double height, double x = 0, double y = 0) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, width, height);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

TEST_F(UIUtilsCanvasTest, WideChildrenAreStretchedToTheScreen) {
    showOn(phone(750, 1334));  // scaleRatio 1.171875
    Sprite clip;
    auto wide = clip.addChild(box(620, 80, 10));
    auto narrow = clip.addChild(box(600, 80, 20));
    const double shift = UIUtils::extendClipToFillUpScreen(clip, 730);
    // The 730 is in screen units and is divided by the scale to get canvas units, about 622.93.
    // The child of 620 grows by 2.93, and the returned shift is half of that, 1.47, which moves
    // its left edge from 10 to about 8.53.
    const double newWidth = 730 / 1.171875;
    EXPECT_NEAR(wide->width(), newWidth, 1e-9);
    EXPECT_NEAR(shift, (newWidth - 620) / 2, 1e-9);
    EXPECT_NEAR(wide->x(), 10 - shift, 1e-9);
    EXPECT_EQ(narrow->width(), 600);

    Sprite small;
    small.addChild(box(600, 80));
    EXPECT_EQ(UIUtils::extendClipToFillUpScreen(small, 730), 0);
    // A child of 600 is too narrow to be stretched unless the last argument asks for it.
    EXPECT_NE(UIUtils::extendClipToFillUpScreen(small, 730, true), 0);
}

TEST_F(UIUtilsCanvasTest, TheBackgroundStretchesAndTheRestStaysCentred) {
    showOn(phone(640, 1136));  // scaleRatio 1
    Sprite clip;
    auto background = clip.addChild(box(100, 100));
    auto label = clip.addChild(box(50, 20, 0, 40));
    UIUtils::fitBackgroundShapeToHeight(clip, 160);
    EXPECT_DOUBLE_EQ(background->height(), 160);
    // The background grows from 100 to 160, and the label moves down by half of the 60 gained: 40
    // + 30 = 70.
    EXPECT_DOUBLE_EQ(label->y(), 70);
}

TEST_F(UIUtilsCanvasTest, TheSafeAreaShapeIsOpaqueCachedAndPlaced) {
    ColorTransform ct;
    ct.redMultiplier = 0.5;
    auto shape = UIUtils::createIPhoneXPaddingShape(-44, 750, 88, 0x20A7FC, ct);
    EXPECT_EQ(shape->y(), -44);
    EXPECT_EQ(shape->width(), 750);
    EXPECT_EQ(shape->height(), 88);
    EXPECT_TRUE(shape->cacheAsBitmap());
    EXPECT_EQ(shape->colorTransform().redMultiplier, 0.5);
}

}  // namespace
}  // namespace qx
