/*
 * Draws the shop popups into bitmaps for each device profile and checks the picture as well as the
 * display tree. Each test opens a popup, hands it its list, lets the virtual clock run until it
 * has slid in, and passes the view to shared checks for position, text fit, cut lines and
 * contrast. The constructor rebuilds stage, scale and screen manager for the device, so everything
 * a test opens is laid out for that screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/IVideoRewardService.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "quiz/Genre.h"
#include "shop/currency/ShopPopupsFixture.h"
#include "support/StagePicture.h"
#include "support/TextLayoutCheck.h"
#include "ui/FontManager.h"

namespace qx::test {

namespace {

using Strings = std::vector<std::string>;

// The four shop popups drawn headless with the English texts on a phone and a tablet, on sale
// and not, and the slide from the power-up popup to the coin popup half way; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ShopPopupsPictureTest : public ShopPopupsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture has built its manager and stage before the device profile was switched, so
    // both are made again here. The order matters: the old manager goes before its stage is
    // replaced, and the scale and fonts are set up before the new manager exists. NaN wipes the
    // ratio left over from the earlier screen size.
    ShopPopupsPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        manager = std::make_unique<ScreenManager>(stage);
        user()->setCash(1250);
        user()->setPowerups(36);
        user()->setTickets(18);
        // The counters keep their own amounts apart from the user's balances, so both are set to
        // the same numbers; otherwise the pictures would show a counter that disagrees with the
        // user.
        CashAmountUIManager::setCashAmount(1250);
        PowerUpUIManager::setPowerupAmount(36);
        fakes.videoService->currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    }

    // Device and name both go into the file name, as in shopPopups_ipad_coins-sale.png, so the
    // runs for the two devices don't overwrite each other.
    std::shared_ptr<BitmapData> draw(const std::string& name) {
        auto bitmap = test::stagePicture(*stage, 0xFF20A7FCu);
        test::savePicture(*bitmap, std::string("shopPopups_") + GetParam() + "_" + name + ".png");
        return bitmap;
    }
    // The view is on the screen, shows more than its background and its texts fit their boxes.
    void check(const std::shared_ptr<DisplayObjectContainer>& view, const Strings& fields, const std::string& name) {
        // Drawn before the first check, so a picture exists even when one of them fails.
        auto bitmap = draw(name);
        const DeviceProfile& p = DeviceProfile::current();
        // The bounds are taken in stage coordinates, which makes them comparable with the screen
        // size and usable as the area of the bitmap to count colours in.
        const auto box = view->getChildByName("background")->getBounds(stage.get());
        EXPECT_GE(box.x, 0) << name;
        EXPECT_LE(box.x + box.width, p.screenWidth + 1) << name;
        EXPECT_GE(box.y, 0) << name << " has slid in";
        EXPECT_LE(box.y + box.height, p.screenHeight) << name;
        EXPECT_GT(test::countColours(*bitmap, 8, box), 6u) << name << " shows little but its background";
        for (const std::string& path : fields) {
            auto f = view->getDescendantAs<TextField>(path);
            // Ends this helper at the first missing field, so the fields after it go unchecked;
            // the test itself carries on.
            ASSERT_TRUE(f) << path;
            EXPECT_FALSE(f->text().empty()) << name << " " << path;
            EXPECT_LE(f->textHeight(), f->height() + 1) << name << " " << path << " fits its box";
        }
    }

    // No line of the list's texts shows in part at the edges of its window: a row is shown
    // whole, or only its pictures peek in.
    void expectNoLineCutByTheList(const std::shared_ptr<DisplayObjectContainer>& view, const std::string& name) {
        const auto area = view->getChildByName("scrollArea");
        ASSERT_TRUE(area) << name;
        for (const ShownText& shown : shownTexts(*area))
            for (const Rectangle& line : shown.lines) {
                // Both tests allow one unit of rounding. In a window from 100 to 300 a line from
                // 280 to 301 counts as whole and one from 299 to 320 as hidden, while one from 280
                // to 310 is neither and fails.
                const bool whole = line.y >= shown.window.y - 1 && line.bottom() <= shown.window.bottom() + 1;
                const bool hidden = line.bottom() <= shown.window.y + 1 || line.y >= shown.window.bottom() - 1;
                EXPECT_TRUE(whole || hidden) << name << ": \"" << shown.text << "\" cut by the list's edge";
            }
    }
    // Each named part stands out from what it is drawn on (the old price is not drawn in the
    // colour of its button).
    void expectLegible(const std::shared_ptr<DisplayObjectContainer>& view, const Strings& parts) {
        for (const std::string& path : parts) {
            const DisplayObjectPtr part = view->getDescendant(path);
            ASSERT_TRUE(part) << path;
            // Measured on the drawn stage, so it catches a text that is present and visible but
            // has nearly the colour behind it.
            EXPECT_GE(test::contrastOnStage(*stage, *part), 2.0) << path << " does not stand out";
        }
    }

    // Initialised after the base fixture but before the constructor body above, which therefore
    // already reads the right profile. It is also destroyed before the base fixture is.
    DeviceProfileScope device{GetParam()};
};

TEST_P(ShopPopupsPictureTest, ThePowerUpPopupOnSaleAndNot) {
    // The pass without a sale has to come first, because a sale once started is not ended between
    // the passes.
    for (const bool onSale : {false, true}) {
        if (onSale) startSale({"pu"});
        manager->showBuyPowerUpsPopUp();
        // The pack of 5 gets an old price in the sale pass, 100 instead of 150; an old price of 0
        // leaves the field out of the pack.
        manager->updatePowerUpList(Value::list({powerupPack(5, 100, onSale ? 150 : 0), powerupPack(12, 200),
                                                powerupPack(30, 450)}));
        loop().advance(800);
        auto popup = currentPopup<PowerUpShopPopUp>();
        ASSERT_TRUE(popup);
        check(popup->view(), {"title", "coinAmount", onSale ? "purchaseButtonSale.newPrice" : "purchaseButton.price"},
              onSale ? "powerups-sale" : "powerups");
        if (onSale) expectLegible(popup->view(), {"purchaseButtonSale.newPrice", "purchaseButtonSale.oldPrice"});
        expectNoLineCutByTheList(popup->view(), onSale ? "powerups-sale" : "powerups");
        manager->removePopup();
    }
}

TEST_P(ShopPopupsPictureTest, TheCoinPopupOnSaleAndNot) {
    auto genre = Genre::createFromObject(Value::object({{"genreId", "g7"}, {"genreName", "Disco Nights"}, {"price", 1700}}));
    for (const bool onSale : {false, true}) {
        if (onSale) startSale({"co"});
        manager->showBuyCoinsPopUp(Value(genre));
        // The middle pack is the reduced one, 2.49 instead of 4.99, and the sale checks read its
        // prices from the yes button.
        manager->updateCashList(Value::list({coinPack(100, 0.99), coinPack(550, onSale ? 2.49 : 4.99, onSale ? 4.99 : 0),
                                             coinPack(1200, 9.99)}));
        loop().advance(800);
        auto popup = currentPopup<CoinShopPopUp>();
        ASSERT_TRUE(popup);
        check(popup->view(), {"title", "text", onSale ? "noSaleButton.text" : "noButton.text",
                              onSale ? "yesSaleButton.newPrice" : "yesButton.text"},
              onSale ? "coins-sale" : "coins");
        if (onSale) expectLegible(popup->view(), {"yesSaleButton.newPrice", "yesSaleButton.oldPrice"});
        expectNoLineCutByTheList(popup->view(), onSale ? "coins-sale" : "coins");
        manager->removePopup();
    }
}

TEST_P(ShopPopupsPictureTest, ThePromotionalCoinOffer) {
    auto genre = Genre::createFromObject(Value::object({{"genreId", "g7"}, {"genreName", "Disco"}, {"price", 800}}));
    // No sale is started here: the offer brings its own old price, 4.99 against 9.99, which fills
    // the savings and both price texts.
    manager->showPromoBuyCoinsPopUp(Value(genre), coinPack(1000, 4.99, 9.99, "coinoffer5"));
    loop().advance(800);
    auto popup = currentPopup<PromoCoinShopPopUp>();
    ASSERT_TRUE(popup);
    check(popup->view(), {"title", "text", "oneTimeOffer", "coinsAmountTextfield", "coinsNeededTextfield",
                          "savings.percentage", "button.priceTextNew", "button.priceTextOld"},
          "promo");
}

TEST_P(ShopPopupsPictureTest, TheTicketPopupWithItsWaitingFreeRowOnSaleAndNot) {
    for (const bool onSale : {false, true}) {
        if (onSale) startSale({"tkt"});
        // Replaces the state without videos set by the constructor, so the list gains a free row
        // that is still waiting. It is set again in each pass.
        fakes.videoService->waitFor(125);
        manager->showBuyTicketsPopUp();
        manager->updateTicketsList(Value::list({ticketPack(5, 0.99), ticketPack(12, 1.99)}));
        loop().advance(800);
        auto popup = currentPopup<TicketShopPopUp>();
        ASSERT_TRUE(popup);
        // The sale text sits on the no button here, unlike in the coin popup, where the yes button
        // changes too; the yes button keeps its plain name in both passes.
        check(popup->view(), {"title", "yesButton.text", onSale ? "noSaleButton.text" : "noButton.text"},
              onSale ? "tickets-sale" : "tickets");
        manager->removePopup();
    }
}

TEST_P(ShopPopupsPictureTest, TheSlideToTheCoinPopupHalfWay) {
    // With 40 coins the cheapest pack at 100 can't be paid, so the tap on the purchase button
    // leads to the coin popup instead of buying.
    user()->setCash(40);
    // Delivered before any popup is open; the controller keeps the list, and the coin popup has
    // its rows as soon as it slides in.
    manager->updateCashList(Value::list({coinPack(100, 0.99), coinPack(550, 4.99)}));
    manager->showBuyPowerUpsPopUp();
    manager->updatePowerUpList(Value::list({powerupPack(5, 100), powerupPack(12, 200)}));
    loop().advance(800);
    auto popup = currentPopup<PowerUpShopPopUp>();
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("purchaseButton"));
    loop().advance(100);
    auto coins = popups().coinsPopup();
    ASSERT_TRUE(coins);
    // Strictly between the two ends: at 0 the slide would be over, at the stage width it would not
    // have begun.
    EXPECT_GT(coins->x(), 0);
    EXPECT_LT(coins->x(), UIUtils::stageWidth());
    draw("slide-half-way");
    // 300 ms after the tap the slide has to be complete, since the check below wants the
    // background within the screen.
    loop().advance(200);
    check(coins->view(), {"title", "text", "yesButton.text"}, "slide-done");
}

// Each value names a device profile and also becomes part of the picture's file name.
INSTANTIATE_TEST_SUITE_P(Devices, ShopPopupsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
