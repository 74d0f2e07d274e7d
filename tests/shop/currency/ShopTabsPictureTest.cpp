/*
 * Opens the coin, power-up and ticket tabs on a stage the size of a phone or a tablet, draws them
 * to a bitmap and checks both the picture and the layout behind it. The constructor swaps the
 * fixture's stage and screen manager for ones made for the device under test, and the list helpers
 * supply the same products with or without sale prices. A tab is first opened through the
 * controller and then handed its list through the manager. The shared check advances the loop,
 * renders the stage and measures header, tab bar and content in stage coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/ShopListView.h"
#include "shop/currency/ShopPowerupsScreen.h"
#include "shop/currency/ShopTabsFixture.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"

namespace qx::test {

namespace {

// The three currency tabs drawn headless with the English texts on a phone and a tablet, with
// and without a sale; with QX_SCREENSHOT_DIR set the pictures are written there for review.
class ShopTabsPictureTest : public ShopTabsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture is complete and the device member is already set when this body runs, so
    // the current profile is that of the test parameter. The old manager goes before its stage is
    // replaced, and the new one is made once the scale ratios and fonts are ready.
    ShopTabsPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The base constructor left the ratio at 1. NaN wipes that value before the ratios are
        // computed from the stage size set just above.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        manager = std::make_unique<ScreenManager>(stage);
        user()->setCash(12500);
        user()->setPowerups(36);
        user()->setTickets(18);
        CashAmountUIManager::setCashAmount(12500);
        PowerUpUIManager::setPowerupAmount(36);
        // coins() counts the crate's release from this same figure, so the crate is three days
        // away in the pictures. Change both together.
        TimeUtil::setServerTime(1'000'000);
    }

    // In a sale only the first two packs are cut, from 0.99 to 0.49 and from 1.99 to 0.99. A base
    // price of 0 makes coinPack leave the field out, so the packs at their regular price carry
    // none.
    Value coins(bool sale) const {
        return listOf({coinPack(500, sale ? 0.49 : 0.99, sale ? 0.99 : 0), coinPack(1200, sale ? 0.99 : 1.99, sale ? 1.99 : 0),
                       coinPack(3500, 4.99), coinPack(8000, 9.99), crate(1'000'000 + 3 * 86400)});
    }
    // Power-up packs name their regular price oldPrice, where coin and ticket packs use basePrice.
    // Only the first is cut, from 100 to 50, so a sale picture holds sale rows and regular rows
    // side by side.
    static Value powerups(bool sale) {
        Value list = Value::list();
        Value first = Value::object({{"productId", "p10"}, {"amount", 10}, {"price", sale ? 50 : 100}});
        if (sale) first.set("oldPrice", 100);
        list.push(first);
        list.push(Value::object({{"productId", "p25"}, {"amount", 25}, {"price", 200}}));
        list.push(Value::object({{"productId", "p60"}, {"amount", 60}, {"price", 400}}));
        return list;
    }
    // The isHot and bestValue marks sit on the packs that are not discounted, so they are the same
    // with and without a sale.
    static Value tickets(bool sale) {
        Value list = Value::list();
        Value first = Value::object({{"productId", "t5"}, {"amount", 5}, {"price", sale ? 0.49 : 0.99}});
        if (sale) first.set("basePrice", 0.99);
        list.push(first);
        list.push(Value::object({{"productId", "t12"}, {"amount", 12}, {"price", 1.99}, {"isHot", true}}));
        list.push(Value::object({{"productId", "t30"}, {"amount", 30}, {"price", 4.99}, {"bestValue", true}}));
        return list;
    }

    // The name becomes part of the file name together with the device, as in
    // shopTabs_ipad_coins_sale.png, so it must differ between the pictures of one device.
    std::shared_ptr<BitmapData> draw(const std::string& name) {
        // Two seconds pass before the drawing, so that the picture is not taken in the middle of
        // the tab's opening.
        loop().advance(2000);
        auto bitmap = test::stagePicture(*stage, 0xFFFFFFFFu);
        test::savePicture(*bitmap, std::string("shopTabs_") + GetParam() + "_" + name + ".png");
        return bitmap;
    }
    // The frame is on the screen: the header at the top, the tab bar at the bottom, the rows
    // between them showing more than a background.
    void check(const std::shared_ptr<BaseShopScreen>& tab, const std::string& name) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(tab);
        auto bitmap = draw(name);
        const DeviceProfile& p = DeviceProfile::current();
        const auto header = tab->header()->getBounds(stage.get());
        EXPECT_NEAR(header.y, 0, 1) << name;
        EXPECT_LE(header.x, 1) << name;
        EXPECT_GE(header.x + header.width, p.screenWidth - 1) << name;
        const auto bar = tab->tabs()->getBounds(stage.get());
        EXPECT_GE(bar.x, -1) << name;
        EXPECT_LE(bar.x + bar.width, p.screenWidth + 1) << name;
        // The bar is meant to reach 8 of its own units below the screen. Both scales turn them
        // into stage pixels: with each at 1 on a screen 1000 high, its bottom belongs at 1008,
        // give or take 2.
        EXPECT_NEAR(bar.y + bar.height, p.screenHeight + 8 * tab->scaleY() * tab->tabs()->scaleY(), 2) << name;
        // The header height is in the tab's units and the header's y in stage pixels, hence the
        // scale. Colours are counted only from here down to the tab bar, so neither of them can
        // make an empty list pass.
        const double top = header.y + tab->getHeaderHeight() * tab->scaleY();
        EXPECT_GT(test::countColours(*bitmap, 6, Rectangle::fromEdges(0, top, p.screenWidth, bar.y)), 12u)
            << name << " shows little in its content";
    }

    // The part stands out from what it is drawn on.
    void expectLegible(const DisplayObjectPtr& row, const std::string& path, const std::string& name) {
        // The path may be dotted to reach a nested part. A null row gives a null part and fails
        // the assertion below instead of crashing.
        const DisplayObjectPtr part = row ? std::dynamic_pointer_cast<DisplayObjectContainer>(row)->getDescendant(path) : nullptr;
        ASSERT_TRUE(part) << name << " " << path;
        EXPECT_GE(test::contrastOnStage(*stage, *part), 2.0) << name << " " << path << " does not stand out";
    }

    // Members are initialised after the base classes and before the constructor body, which relies
    // on this profile being in force. It lasts as long as the fixture object.
    DeviceProfileScope device{GetParam()};
};

TEST_P(ShopTabsPictureTest, TheThreeTabsWithoutASale) {
    check(openCoins(coins(false)), "coins");
    // The free-coins row says what it offers.
    const MovieClipPtr free = row(current<ShopCoinsScreen>()->list(), "itemFree");
    ASSERT_TRUE(free && free->visible());
    EXPECT_EQ(textAt(free, "itemText"), english("FREE_COINS_OFFERS"));
    EXPECT_EQ(textAt(free, "text"), english("FREE_COINS_OFFERS_DESC"));
    for (const char* part : {"itemText", "text"}) expectLegible(free, part, "coins");
    loop().advance(600);
    controller->openPowerupShop("home");
    manager->updatePowerUpList(powerups(false));
    check(current<ShopPowerupsScreen>(), "powerups");
    // The video service is put into its waiting state before the ticket tab opens, so the tab is
    // drawn with that state; the sale test draws it with a video available.
    fakes.videoService->waitFor(125);
    controller->openTicketShop("home");
    manager->updateTicketsList(tickets(false));
    check(current<ShopTicketsScreen>(), "tickets");
}

TEST_P(ShopTabsPictureTest, TheThreeTabsDuringASale) {
    // The end lies 94,834 seconds ahead, that is 1 day, 2 hours, 20 minutes and 34 seconds. The
    // limit of 3 brings up the banner panel that also shows the purchases left.
    startSale({"co", "tkt", "pu"}, 3, loop().epochMs() / 1000 + 26 * 3600 + 1234);
    check(openCoins(coins(true)), "coins_sale");
    // The sale price and the regular one struck through both read on their button.
    for (const char* part : {"purchaseButtonSale.newPrice", "purchaseButtonSale.oldPrice", "purchaseButtonSale.stroke"})
        expectLegible(row(current<ShopCoinsScreen>()->list(), "item1"), part, "coins_sale");
    auto banner = current<ShopCoinsScreen>()->topBannerSale();
    ASSERT_TRUE(banner);
    const auto box = banner->getBounds(stage.get());
    EXPECT_GE(box.x, -1);
    EXPECT_LE(box.x + box.width, DeviceProfile::current().screenWidth + 1);
    // The purchases left and their circle stay inside the pill.
    auto panel = banner->getChildByName("offerExpiringWithBuys");
    ASSERT_TRUE(panel && panel->visible());
    // Both rectangles are taken in stage coordinates, so they can be compared although the parts
    // have different parents. Half a pixel of overhang is tolerated on each side.
    const auto inside = [&](const char* part) {
        SCOPED_TRACE(part);
        auto piece = banner->getDescendant(std::string("offerExpiringWithBuys.") + part);
        auto pill = banner->getDescendant("offerExpiringWithBuys.pill");
        ASSERT_TRUE(piece && pill);
        const auto outer = pill->getBounds(stage.get());
        const auto inner = piece->getBounds(stage.get());
        EXPECT_GE(inner.y, outer.y - 0.5);
        EXPECT_LE(inner.y + inner.height, outer.y + outer.height + 0.5);
        EXPECT_GE(inner.x, outer.x - 0.5);
        EXPECT_LE(inner.x + inner.width, outer.x + outer.width + 0.5);
    };
    inside("buys");
    inside("bgCircle");
    controller->openPowerupShop("home");
    manager->updatePowerUpList(powerups(true));
    check(current<ShopPowerupsScreen>(), "powerups_sale");
    for (const char* part : {"purchaseButtonSale.newPrice", "purchaseButtonSale.oldPrice"})
        expectLegible(current<ShopPowerupsScreen>()->list()->powerUpItems()[0], part, "powerups_sale");
    fakes.videoService->changeState(IVideoRewardService::VIDEO_AVAILABLE);
    controller->openTicketShop("home");
    manager->updateTicketsList(tickets(true));
    check(current<ShopTicketsScreen>(), "tickets_sale");
    for (const char* part : {"purchaseButtonSale.newPrice", "purchaseButtonSale.oldPrice"})
        expectLegible(current<ShopTicketsScreen>()->list()->ticketsItems()[0], part, "tickets_sale");
}

// A row's description ends before its button, never under it; on a tablet, whose rows are wider
// and whose buttons stand further right, it takes the room up to a gap before the button
// instead of wrapping in the phone's column ("+1 500 pièces offertes" in two lines).
TEST_P(ShopTabsPictureTest, ARowsDescriptionTakesTheRoomBeforeItsButton) {
    const bool tablet = DeviceUtil::isTablet();
    // Of the named buttons the leftmost visible one counts: with two showing at x 300 and 340, the
    // text has to end before 300. Bounds are taken in the row's own coordinates, so the screen's
    // scale does not alter the gap.
    const auto expectRoomUsed = [&](const MovieClipPtr& r, const std::vector<const char*>& buttons, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(r && r->visible());
        const auto text = r->getDescendantAs<TextField>("text");
        ASSERT_TRUE(text && text->visible());
        DisplayObjectPtr button;
        for (const char* b : buttons)
            if (auto part = r->getChildByName(b); part && part->visible() && (!button || part->getBounds(r.get()).x < button->getBounds(r.get()).x))
                button = part;
        ASSERT_TRUE(button);
        const double end = text->getBounds(r.get()).right();
        const double left = button->getBounds(r.get()).x;
        EXPECT_LE(end, left + 0.5);
        // On a phone it is enough that the text does not reach the button; on a tablet it must
        // also come within 1 unit of the full gap.
        if (tablet) {
            EXPECT_NEAR(end, left - ShopListView::TEXT_BUTTON_GAP, 1);
        }
    };
    ASSERT_TRUE(openCoins(coins(false)));
    loop().advance(600);
    const auto list = current<ShopCoinsScreen>()->list();
    // The first pack is left out because it sets the base rate and has no bonus, so its
    // description is hidden and would fail the visibility assertion.
    for (const char* name : {"item2", "item3", "item4"})
        expectRoomUsed(row(list, name), {"purchaseButton", "purchaseButton2lines", "purchaseButtonSale"}, name);
    fakes.videoService->waitFor(125);
    controller->openTicketShop("home");
    manager->updateTicketsList(tickets(false));
    loop().advance(600);
    const auto ticketTab = current<ShopTicketsScreen>();
    ASSERT_TRUE(ticketTab && ticketTab->list() && ticketTab->list()->container());
    expectRoomUsed(ticketTab->list()->container()->getDescendantAs<MovieClip>("videoAdItem"),
                   {"purchaseButtonAnim", "timeTicketCharging", "emptyVideoButton"}, "videoAdItem");
}

// Each tab's heading spans its rows: on a tablet, whose rows are wider, it is as much wider,
// and a line that this width holds stays on one line ("Usa potenciadores para quitar...").
TEST_P(ShopTabsPictureTest, EachTabsHeadingSpansItsRows) {
    // A fresh copy of the art gives the width as drawn, untouched by any tab's layout. The coin
    // heading is measured against the same art as the power-up heading.
    const auto drawn = ClipLibrary::instance().create(PowerUpList::HEADING_ART);
    const auto drawnText = drawn ? std::dynamic_pointer_cast<DisplayObjectContainer>(drawn)->getDescendantAs<TextField>("text") : nullptr;
    ASSERT_TRUE(drawnText);
    const double expected = drawnText->width() + (DeviceUtil::isTablet() ? ShopListView::TABLET_EXTRA_WIDTH : 0);
    ASSERT_TRUE(openCoins(coins(false)));
    loop().advance(600);
    ASSERT_TRUE(current<ShopCoinsScreen>()->list()->heading());
    EXPECT_DOUBLE_EQ(current<ShopCoinsScreen>()->list()->heading()->width(), expected) << "coins";
    controller->openPowerupShop("home");
    manager->updatePowerUpList(powerups(false));
    loop().advance(600);
    const auto powerUps = current<ShopPowerupsScreen>();
    ASSERT_TRUE(powerUps && powerUps->list() && powerUps->list()->heading());
    EXPECT_DOUBLE_EQ(powerUps->list()->heading()->width(), expected) << "power-ups";
}

// The four tests run once per name, eight runs in all. The name selects the device profile and
// also goes into the picture's file name.
INSTANTIATE_TEST_SUITE_P(Devices, ShopTabsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
