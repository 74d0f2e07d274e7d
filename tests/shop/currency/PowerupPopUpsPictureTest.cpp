/*
 * Renders the two refill popups on a stage of the device's size and checks that the layout holds
 * with real fonts and English texts. The constructor replaces the inherited stage and screen
 * manager with ones built for the device profile named by the test parameter. The test then shows
 * each popup through the manager and hands it to picture, which measures the view, samples its
 * colours, checks the text fields and saves the image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "shop/currency/FreePowerUpsPopUp.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Both refill popups drawn headless with the English texts on a phone and a tablet; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class PowerupPopUpsPictureTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The order matters. The old manager goes before its stage is replaced, the stage size and
    // scale ratios are set before the fonts and texts, and the new manager comes last because it
    // is built on that stage. Setting scaleRatio to NaN drops the ratio left by the earlier stage
    // before it is computed again.
    PowerupPopUpsPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
    }

    // Draws the stage over a white screen; the view must fit the screen and its texts their
    // boxes, the button stays inside the background.
    void picture(const std::shared_ptr<PowerupOfferPopUp>& popup, const Strings& fields, const std::string& name) {
        ASSERT_TRUE(popup);
        // The popup slides in, so its bounds mean something only after these frames. Measured too
        // early, its top could still lie outside the screen.
        runFrames(60);
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = test::stagePicture(*stage, 0xFFFFFFFFu);
        const auto view = popup->clip();
        // Bounds are taken in stage coordinates, which lets them be compared directly with the
        // screen's width and height.
        const auto box = view->getChildByName("background")->getBounds(stage.get());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, p.screenWidth);
        EXPECT_GE(box.y, 0) << "the view has slid in";
        EXPECT_LE(box.y + box.height, p.screenHeight);
        const auto button = view->getChildByName("button")->getBounds(stage.get());
        EXPECT_LE(button.y + button.height, box.y + box.height + 1);
        // Guards against a view that has the right size but whose art or texts did not draw.
        EXPECT_GT(test::countColours(*bitmap, 8, box), 6u) << name << " shows little but its background";
        for (const std::string& field : fields) {
            auto f = view->getDescendantAs<TextField>(field);
            ASSERT_TRUE(f) << field;
            EXPECT_FALSE(f->text().empty()) << field;
            // A text that wraps onto more lines than its box holds grows taller than the field;
            // one unit is allowed for rounding.
            EXPECT_LE(f->textHeight(), f->height() + 1) << field << " fits its box";
        }
        test::savePicture(*bitmap, std::string("currencyShop_") + GetParam() + "_" + name + ".png");
    }

    // Being a member, the profile is in place before the constructor's body runs but after the
    // base fixture is built. That is why the body sets up the stage and the manager anew.
    DeviceProfileScope device{GetParam()};
};

TEST_P(PowerupPopUpsPictureTest, BothRefillPopupsFitTheScreen) {
    const Value offer = Value::object({{"amount", 3}, {"nextTime", 1}, {"price", 100}, {"oldPrice", 150}, {"productId", "p"}});
    manager->showFreePowerUpsPopup(offer);
    auto free = std::dynamic_pointer_cast<FreePowerUpsPopUp>(manager->getCurrentPopUp());
    picture(free, {"title", "amount", "button.text"}, "free-refill");
    // The wording shows that the English text was loaded and the offer's amount of 3 put into it,
    // not just the translation key.
    EXPECT_EQ(free->clip()->getDescendantAs<TextField>("amount")->text(), "3 power-ups");

    manager->showPowerUpSalePopup(offer);
    auto sale = std::dynamic_pointer_cast<PowerupPackPopUp>(manager->getCurrentPopUp());
    picture(sale, {"title", "amount", "oneTimeOnly", "savings.percentage", "savings.off", "button.priceTextOld",
                   "button.priceTextNew"},
            "sale-refill");
    // The saving is (150 - 100) / 150, or 33.3 percent, cut to 33.
    EXPECT_EQ(sale->clip()->getDescendantAs<TextField>("savings.percentage")->text(), "33%");
}

INSTANTIATE_TEST_SUITE_P(Devices, PowerupPopUpsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
