/*
 * Shows the language list and the legal page through the screen manager, draws the stage into a
 * 640 by 1136 bitmap and checks the colour of chosen pixels. Each case waits until its screen
 * reports that it is ready, because a drawing captures the current state and runs no frames
 * itself. Points are given either on the canvas or relative to a row, whose stage bounds are then
 * added. The legal cases reuse the same fixture and repeat one test for several device locales.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/LegalTermsScreen.h"
#include "welcome/SelectLocaleScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

// The language and legal screens drawn headless on the design canvas, with the English texts;
// with QX_SCREENSHOT_DIR set the pictures are also written there for review.
class LanguageAndLegalPicturesTest : public test::WelcomeFixture {
protected:
    LanguageAndLegalPicturesTest() {
        FontManager::initFonts();
        UIUtils::setSettingsController(&settings);
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        // What the app shows under every screen.
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>(), false, 0);
    }
    // The settings fake is a member and dies right after this body, so the global pointer to it
    // has to be cleared here.
    ~LanguageAndLegalPicturesTest() override { UIUtils::setSettingsController(nullptr); }

    BitmapDataPtr draw(const std::string& name) {
        auto picture = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        test::savePicture(picture, std::string(name) + ".png");
        return picture;
    }
    // The colour at a point of a row, in the row's design units.
    std::uint32_t pixelOf(const BitmapDataPtr& picture, const DisplayObject& row, double x, double y) const {
        // The bounds are in stage coordinates, so a point follows its row when the list scrolls.
        // Fractions are cut off: a row at (0, 128.5) and the point (584, 50) read pixel (584,
        // 178).
        const auto bounds = row.getBounds(stage.get());
        return picture->getPixel(static_cast<int>(bounds.x + x), static_cast<int>(bounds.y + y));
    }

    test::FakeSettingsController settings;
};

constexpr std::uint32_t BLUE = 0x20A7FC;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t TICK = 0x20D48E;

TEST_F(LanguageAndLegalPicturesTest, TheLanguageScreenBeforeAndAfterItsTransitionAndAfterAChoice) {
    auto screen = std::dynamic_pointer_cast<SelectLocaleScreen>(manager->showSelectLocaleScreen());
    ASSERT_TRUE(screen);
    // The rows are built when the entering transition ends, so a picture taken earlier would show
    // no list.
    ASSERT_TRUE(runFramesUntil([&] { return screen->screenTransitionComplete(); }));
    auto picture = draw("selectLocale-list");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixel(4, 20), BLUE);
    EXPECT_EQ(picture->getPixel(636, 20), BLUE);
    ASSERT_EQ(screen->rows().size(), 13u);
    // These references are good until the choice below, which rebuilds the list; after it the rows
    // are fetched from the screen again.
    const auto& english = *screen->rows()[1];
    const auto& german = *screen->rows()[0];
    EXPECT_EQ(pixelOf(picture, english, 584, 50), TICK) << "the current language carries the tick";
    EXPECT_EQ(pixelOf(picture, german, 584, 50), WHITE);
    EXPECT_EQ(pixelOf(picture, german, 620, 20), WHITE);

    // No frame runs between the click and the next picture, so the tick has to move within the
    // dispatch itself.
    screen->rows()[0]->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    picture = draw("selectLocale-afterChoice");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelOf(picture, *screen->rows()[0], 584, 50), TICK);
    EXPECT_EQ(pixelOf(picture, *screen->rows()[1], 584, 50), WHITE);

    // Scrolled to the end: the last row, then one empty row's height.
    ASSERT_TRUE(screen->scroll());
    screen->scroll()->scrollToBottom();
    runFrames(2);
    picture = draw("selectLocale-scrolledToEnd");
    ASSERT_TRUE(picture);
    const auto last = screen->rows().back()->getBounds(stage.get());
    // With rows 100 high, the last one would start at 936 and end at 1036, leaving 100 blank down
    // to the canvas edge at 1136.
    EXPECT_NEAR(last.y + 2 * last.height, 1136, 2) << "one row's height below the last row";
    for (int y = static_cast<int>(last.y + last.height) + 4; y < 1130; y += 8)
        EXPECT_EQ(picture->getPixel(320, y), WHITE) << y;
}

// One device locale per case: the region is worked out once per run.
class LegalTermsPicturesTest : public LanguageAndLegalPicturesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LegalTermsPicturesTest, TheLegalTermsScreenOnTheFrameOfTheDevicesRegion) {
    const std::string locale = GetParam();
    DeviceProfile device = DeviceProfile::named("iphone");
    device.locale = locale;
    // The profile has to be in force before the screen is shown, since the region is read from it.
    DeviceProfileScope region(device);
    auto screen = std::dynamic_pointer_cast<LegalTermsScreen>(manager->showLegalTermsScreen());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(runFramesUntil([&] { return screen->linksReady(); }));
    runFrames(60);
    EXPECT_EQ(screen->legalTerms()->currentFrameLabel(), LegalTermsScreen::frameNameFor(locale));
    auto picture = draw("legalTerms-" + locale);
    ASSERT_TRUE(picture);
    // The header strip, then the white page.
    EXPECT_EQ(picture->getPixel(4, 20), BLUE);
    EXPECT_EQ(picture->getPixel(4, 300), WHITE);
    EXPECT_EQ(picture->getPixel(636, 1100), WHITE);
    // The page's text is drawn below the header.
    int inked = 0;
    // Every second pixel is read in both directions, 135 rows of 280 points. The limit of 100 is
    // low so that it holds for the text of each region's frame.
    for (int y = 130; y < 400; y += 2)
        for (int x = 40; x < 600; x += 2) inked += picture->getPixel(x, y) != WHITE;
    EXPECT_GT(inked, 100);
    // The links are drawn in their orange.
    const auto link = screen->legalTerms()->getChildByName("privacyLink")->getBounds(stage.get());
    int orange = 0;
    for (int x = static_cast<int>(link.x); x < link.x + link.width; ++x)
        for (int y = static_cast<int>(link.y); y < link.y + link.height; ++y) {
            const std::uint32_t c = picture->getPixel(x, y);
            // Counts a pixel when red is above 0xF0, green above 0x90 and blue below 0x60.
            // 0xFFA000 counts, while white fails on its blue part of 0xFF.
            orange += (c >> 16) > 0xF0 && ((c >> 8) & 0xFF) > 0x90 && (c & 0xFF) < 0x60;
        }
    EXPECT_GT(orange, 20);
}

// GoogleTest allows letters, digits and underscores in these names, so "en-US" becomes "en_US".
// The replaced position assumes a language code of two letters.
INSTANTIATE_TEST_SUITE_P(Regions, LegalTermsPicturesTest, ::testing::Values("en-US", "fr-FR", "en-GB", "de-DE"),
                         [](const auto& info) { return std::string(info.param).replace(2, 1, "_"); });

}  // namespace
}  // namespace qx
