/*
 * Renders a basic screen to a bitmap for several device profiles and checks the colour of a few
 * chosen pixels. The globals are filled first, since the screen takes its size, scale and title
 * from them when it is added to the stage. Sample points are given in the header's art units and
 * multiplied by the width scale ratio, so the same checks fit each screen size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/BasicScreen.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// Draws a basic screen as each device shows it, headless; with QX_SCREENSHOT_DIR set the pictures
// are also written there for review.
class BaseScreensPictureTest : public test::CoreFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BaseScreensPictureTest, HeaderStripIsBlueAcrossTheTopWithAWhiteBackArrow) {
    DeviceProfileScope profile(GetParam());
    const DeviceProfile& p = DeviceProfile::current();
    auto stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
    test::FakeNativeServices services;
    auto registry = services.registry();
    UIUtils::setStage(stage);
    UIUtils::setStageWidth(p.screenWidth);
    UIUtils::setStageHeight(p.screenHeight);
    // Takes no arguments and works from the stage size, so it has to follow the two setters above.
    UIUtils::computeScaleRatios();
    test::FakeSettingsController settings;
    settings.languageSetting = "ru";
    UIUtils::setSettingsController(&settings);
    FontManager::initFonts();
    TranslationManager::instance().init();

    // A white sheet under the screen gives pixels that the screen leaves uncovered a known colour.
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0xFFFFFF);
    background->graphics().drawRect(0, 0, p.screenWidth, p.screenHeight);
    background->graphics().endFill();
    stage->addChild(background);
    auto screen = std::make_shared<BasicScreen>("settingsScreen", std::string("NEW_PLAYLISTS"));
    stage->addChild(screen);

    auto picture = DisplayRenderer::renderToBitmap(*stage, p.screenWidth, p.screenHeight);
    ASSERT_TRUE(picture);
    test::savePicture(picture, std::string("basicScreen-") + GetParam() + ".png");
    // For example, 130 art units below the header's top becomes 130 * scale pixels, which lies
    // under the strip on each device.
    const double scale = UIUtils::widthScaleRatio;
    const double top = screen->header()->y();
    // Both ends of the strip are blue, and so is the safe-area inset above it.
    EXPECT_EQ(picture->getPixel(2, static_cast<int>(top + 5 * scale)), 0x20A7FCu);
    EXPECT_EQ(picture->getPixel(p.screenWidth - 3, static_cast<int>(top + 5 * scale)), 0x20A7FCu);
    // Without an inset the header starts at y 0 and there is no area above it to sample.
    if (top > 0) {
        EXPECT_EQ(picture->getPixel(p.screenWidth / 2, 2), 0x20A7FCu);
    }
    // Below the header the screen's own background shows.
    EXPECT_EQ(picture->getPixel(p.screenWidth / 2, static_cast<int>(top + 130 * scale)), 0xFFFFFFu);
    // The arrow's stem is white.
    const auto arrow = screen->header()->backButton()->getBounds(stage.get());
    // The bounds are taken in stage coordinates, which match the bitmap's pixels, so the offset
    // into the arrow needs scaling but no further conversion.
    EXPECT_EQ(picture->getPixel(static_cast<int>(arrow.x + 30 * scale), static_cast<int>(arrow.y + 40 * scale)),
              0xFFFFFFu);
}

// Each name selects a device profile and also ends up in the picture's file name, so the pictures
// do not overwrite one another.
INSTANTIATE_TEST_SUITE_P(Devices, BaseScreensPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad", "android"));

}  // namespace
}  // namespace qx
