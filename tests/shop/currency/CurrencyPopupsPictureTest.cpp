/*
 * Draws the currency headers and popups on a phone and a tablet and checks that they fit. Each
 * test puts its views on a stage of the device's size, advances the clock until they have slid in,
 * and renders the stage to a bitmap. The check helper then measures the background's bounds,
 * counts colours to catch an almost empty picture and compares text heights with their boxes. A
 * few moments are drawn without measuring, for the eye alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "party/badges/TicketsAndPowerupsHeader.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "shop/currency/CoinFinalPurchaseSalePopup.h"
#include "shop/currency/CurrencyPopupsFixture.h"
#include "shop/currency/PowerUpFinalPurchaseSalePopup.h"
#include "shop/currency/ThankYouBadgeTicketsPopup.h"
#include "shop/currency/TicketsFinalPurchaseSalePopup.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"

namespace qx::test {

std::vector<std::shared_ptr<BaseFinalPurchaseSalePopup>> makeLastPurchasePopups();
std::vector<std::shared_ptr<OneButtonPopup>> makeThankYouAndBonusPopups();

namespace {

using Strings = std::vector<std::string>;

// The balance headers, the last-purchase popups and the thank-you popup drawn headless with the
// English texts on a phone and a tablet; with QX_SCREENSHOT_DIR set the pictures are written
// there for review.
class CurrencyPopupsPictureTest : public CurrencyPopupsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture has already built its stage and manager before the device profile is
    // chosen, so both are made again here at the device's size. The old manager goes first, since
    // it was built on the old stage, and the new one comes last, once sizes, ratios and fonts are
    // ready.
    CurrencyPopupsPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // Clears the ratio left from the earlier stage, so that the ratios are worked out from the
        // sizes just set.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        manager = std::make_unique<ScreenManager>(stage);
        // Larger balances than the base fixture's, so the drawn numbers are wider and coins need a
        // thousands separator.
        user()->setCash(12500);
        user()->setPowerups(36);
        user()->setTickets(18);
        CashAmountUIManager::setCashAmount(12500);
        PowerUpUIManager::setPowerupAmount(36);
    }

    std::shared_ptr<BitmapData> draw(const std::string& name) {
        auto bitmap = test::stagePicture(*stage, 0xFF20A7FCu);
        // The device name is part of the file name, so the tablet's picture doesn't overwrite the
        // phone's.
        test::savePicture(*bitmap, std::string("currencyShop_") + GetParam() + "_" + name + ".png");
        return bitmap;
    }
    // The view is on the screen, shows more than its background and its texts fit their boxes.
    void check(const std::shared_ptr<DisplayObjectContainer>& view, const Strings& fields, const std::string& name) {
        // Drawing comes before the checks, so the picture is written even when one of them fails.
        auto bitmap = draw(name);
        const DeviceProfile& p = DeviceProfile::current();
        // Bounds are taken in stage coordinates, which makes them comparable with the screen size
        // whatever the view's own scale is.
        const auto box = view->getChildByName("background")->getBounds(stage.get());
        EXPECT_GE(box.x, 0) << name;
        EXPECT_LE(box.x + box.width, p.screenWidth + 1) << name;
        EXPECT_GE(box.y, 0) << name << " has slid in";
        EXPECT_LE(box.y + box.height, p.screenHeight) << name;
        EXPECT_GT(test::countColours(*bitmap, 8, box), 6u) << name << " shows little but its background";
        for (const std::string& path : fields) {
            auto f = view->getDescendantAs<TextField>(path);
            // A missing field ends the check here, because the lines below dereference it.
            ASSERT_TRUE(f) << path;
            EXPECT_FALSE(f->text().empty()) << name << " " << path;
            // One unit of slack keeps rounding in the text measurement from failing a text that
            // fits.
            EXPECT_LE(f->textHeight(), f->height() + 1) << name << " " << path << " fits its box";
        }
    }

    // Being a member of the derived class, this is set up after the base fixture but before the
    // constructor body, which can therefore read the current profile.
    DeviceProfileScope device{GetParam()};
};

TEST_P(CurrencyPopupsPictureTest, TheFiveHeaderFramesFitTheWidth) {
    // Made with false, the headers keep the balances they had at construction. The second
    // TicketsHeader is there only to lend its clip to the fifth frame.
    std::vector<std::shared_ptr<CoinsHeader>> headers{
        CoinsHeader::create<CoinsHeader>(false), CoinsHeader::create<PowerUpsHeader>(false),
        CoinsHeader::create<TicketsHeader>(false), CoinsHeader::create<TicketsAndPowerupsHeader>(false),
        CoinsHeader::create<TicketsHeader>(false)};
    // The bundle's frame has no header class of its own here: show it on the last clip.
    auto bundle = std::dynamic_pointer_cast<MovieClip>(headers.back()->clip());
    ASSERT_TRUE(UIUtils::stopAtFrameLabel(*bundle, "ticketsCoinsPowerUps"));
    const double ratio = UIUtils::widthScaleRatio;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        auto clip = headers[i]->clip();
        clip->setScaleX(ratio);
        clip->setScaleY(ratio);
        clip->setX(UIUtils::stageWidth() / 2.0);
        // The rows start at 20 and lie 120 apart before scaling, so the fifth header sits at 500
        // times the ratio.
        clip->setY((20 + 120 * static_cast<double>(i)) * ratio);
        stage->addChild(clip);
        const auto box = clip->getBounds(stage.get());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, UIUtils::stageWidth());
    }
    draw("headers");
    EXPECT_EQ(textAt(headers[0]->clip(), "coinCounter.numCoinsText"), "12,500");
    EXPECT_EQ(textAt(headers[1]->clip(), "powerUpCounter.numPowerupsText"), "36");
    EXPECT_EQ(textAt(headers[1]->clip(), "ticketCounter.numCoinsText"), "12,500");
    // The borrowed clip still belongs to a TicketsHeader, so this checks that the three counters
    // exist on the frame, not what they show.
    for (const char* path : {"ticketCounter.numTicketsText", "powerUpCounter.numPowerupsText", "coinCounter.numCoinsText"})
        EXPECT_TRUE(bundle->getDescendantAs<TextField>(path)) << path;
    // These headers were put on the stage by hand with no popup to release them, so the test does
    // it.
    for (const auto& header : headers) header->dispose();
}

TEST_P(CurrencyPopupsPictureTest, TheLastPurchasePopupsFitTheScreen) {
    struct Case {
        const char* popupClass;
        Value offer;
        int freeAmount;
        int position;
        const char* name;
    };
    // Coin and ticket offers give the former price as basePrice, the power-up offer as oldPrice.
    // The ticket case has no free amount, which covers the layout without a bonus line.
    const std::vector<Case> cases{
        {"CoinFinalPurchaseSalePopup",
         Value::object({{"productId", "c"}, {"amount", 1200}, {"price", 4.99}, {"basePrice", 9.99}}), 200, 2, "lastbuy-coins"},
        {"TicketsFinalPurchaseSalePopup",
         Value::object({{"productId", "t"}, {"amount", 50}, {"price", 1.99}, {"basePrice", 2.99}}), 0, 4, "lastbuy-tickets"},
        {"PowerUpFinalPurchaseSalePopup",
         Value::object({{"productId", "p"}, {"amount", 30}, {"price", 100}, {"oldPrice", 150}}), 5, 0, "lastbuy-powerups"},
    };
    for (const Case& c : cases) {
        // The pack's position, offer and free amount travel to the popup as a single Value
        // argument, since the popup is made by its class name.
        manager->showPopUpWithFuture(c.popupClass, {PackSaleInfo{c.position, c.offer, c.freeAmount}.toValue()});
        auto popup = std::dynamic_pointer_cast<BaseFinalPurchaseSalePopup>(manager->getCurrentPopUp());
        ASSERT_TRUE(popup) << c.popupClass;
        loop().advance(800);
        Strings fields{"title", "description", "price", "newPrice", "oldPrice", "noSaleButton.text",
                       "yesSaleButton.newPrice", "yesSaleButton.oldPrice", "topGraphic.savings.percentage"};
        // The bonus line is hidden for a pack without free items, so its text is looked at only
        // when there are some.
        if (c.freeAmount > 0) fields.push_back("titleSub");
        check(popup->clip(), fields, c.name);
        // The check helper measures the background alone, so the graphic at the top needs a test
        // of its own.
        const auto top = popup->clip()->getChildByName("topGraphic")->getBounds(stage.get());
        EXPECT_GE(top.y, 0) << c.name << ": the crown is on the screen";
        manager->removePopup();
    }
}

TEST_P(CurrencyPopupsPictureTest, TheThankYouPopupFromIntroToOk) {
    manager->showTicketPackThankYouPopUp(3, 50);
    auto popup = std::dynamic_pointer_cast<ThankYouBadgeTicketsPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    // Three seconds in, the intro is still playing; after three more the panel has its texts and
    // button and can be measured.
    loop().advance(3000);
    draw("thankyou-intro");
    loop().advance(3000);
    check(popup->clip(), {"title", "text", "button.text"}, "thankyou-panel");
    tap(popup->clip()->getChildByName("button"));
    // Caught shortly after the tap, to picture the popup as it reacts to OK.
    loop().advance(450);
    draw("thankyou-ok");
}

// The names pick the device profile and also end up in the picture file names.
INSTANTIATE_TEST_SUITE_P(Devices, CurrencyPopupsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
