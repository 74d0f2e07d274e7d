/*
 * Walks the three currency tabs of the shop in one session, comparing what they show with the
 * packs the local server offers, then buys a power-up pack. The purchase is followed through three
 * places that must agree: the session's user, the server's stored player and the counter in the
 * shop header. The user ID returned by signIn is the key to that player's offers and balances in
 * the server state.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/ShopCoinsScreen.h"
#include "shop/currency/ShopPopupController.h"
#include "shop/currency/ShopPowerUpHeader.h"
#include "shop/currency/ShopPowerupsScreen.h"
#include "shop/currency/ShopTicketsScreen.h"
#include "shop/currency/TicketsList.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// Used both to create the account and to sign in, so the two steps cannot drift apart.
constexpr const char* CURRENCY_SHOP_FLOW_EMAIL = "ann@example.com";
constexpr const char* CURRENCY_SHOP_FLOW_PASSWORD = "secret-tune";

// The coin, power-up and ticket tabs of the shop, the app against the local server.
class CurrencyShopFlowTest : public LocalServerFixture {
protected:
    // Returns a value, and gtest's ASSERT macros work only in void functions, hence EXPECT_TRUE
    // here. A failed start is recorded but does not stop the test at this point.
    std::string signIn() {
        const std::string id = createAccount(CURRENCY_SHOP_FLOW_EMAIL, CURRENCY_SHOP_FLOW_PASSWORD);
        EXPECT_TRUE(startApp());
        signInByEmail(CURRENCY_SHOP_FLOW_EMAIL, CURRENCY_SHOP_FLOW_PASSWORD);
        return id;
    }
};

TEST_F(CurrencyShopFlowTest, TheTabsListTheServersPacksAndAPowerUpPackBoughtCountsTheHeaderUp) {
    const std::string userId = signIn();
    // Home past the running sale's arrival interstitial, which would otherwise come over the shop.
    ASSERT_TRUE(arriveHome([&] {
        // Until the sale controller is installed the condition is simply false, so the wait goes
        // on. The list sizes, 4, 3 and 3, make sure the offers have arrived before a tab is opened
        // and its items are counted.
        const IPackSaleController* sales = IPackSaleController::installed();
        return sales && !sales->shouldDisplayInterstitial() && OffersProxy::instance().getCoinsList().size() == 4 &&
               OffersProxy::instance().getTicketsList().size() == 3 && OffersProxy::instance().getPowerupsList().size() == 3;
    })) << currentScreenName();
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    // The coin tab: the packs in price order, the cheapest first, at the server's sale price
    // (40 % off) with the regular one struck through.
    shop->openCashShop("home");
    run(1000);
    auto coins = current<ShopCoinsScreen>();
    ASSERT_TRUE(coins && coins->list());
    // Fatal on a mismatch, because the lines below index the first item.
    ASSERT_EQ(coins->list()->coinsItems().size(), 4u);
    EXPECT_EQ(textOf(coins->list()->coinsItems()[0], "itemText"), "500");
    // 40 % off $1.99 is 1.99 × 0.6 = 1.194, shown as $1.19.
    EXPECT_EQ(textOf(coins->list()->coinsItems()[0], "purchaseButtonSale.newPrice"), "$1.19");
    EXPECT_EQ(textOf(coins->list()->coinsItems()[0], "purchaseButtonSale.oldPrice"), "$1.99");
    // The ticket tab, from the tab bar.
    ASSERT_TRUE(tap("tabs.ticketsButton"));
    run(1000);
    auto tickets = current<ShopTicketsScreen>();
    ASSERT_TRUE(tickets && tickets->list());
    EXPECT_EQ(tickets->list()->ticketsItems().size(), 3u);
    EXPECT_EQ(textOf(tickets->list()->ticketsItems()[0], "itemText"), "2");
    // The power-up tab, and a pack bought there.
    ASSERT_TRUE(tap("tabs.powerUpButton"));
    run(1000);
    auto powerups = current<ShopPowerupsScreen>();
    ASSERT_TRUE(powerups && powerups->list());
    ASSERT_EQ(powerups->list()->powerUpItems().size(), 3u);
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    // Read before the click, as the base for each later check: with 3 power-ups and a pack of 5,
    // user, server and header must all end on 8.
    const int before = user->powerups();
    const auto header = powerups->powerUpHeader();
    EXPECT_EQ(header->cashValue()->text(), UIUtils::getFormattedNumber(before));
    powerups->list()->powerUpItems()[0]->getChildByName("purchaseButtonSale")->dispatchEvent(
        std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The amount comes from the server's own offer, so the test holds if the pack sizes change. It
    // relies on the first item shown being the first entry of the server's list.
    const int bought = serverState()["offers"][userId]["powerupList"][0]["amount"].get<int>();
    ASSERT_TRUE(until([&] { return user->powerups() == before + bought; }));
    EXPECT_EQ(serverState()["players"][userId]["powerups"].get<int>(), before + bought);
    // The user's balance is already right here; the extra time lets the header finish counting up
    // to it.
    run(4000);
    EXPECT_EQ(header->cashValue()->text(), UIUtils::getFormattedNumber(before + bought));
    // Compared with the server's figure, not a fixed one, so it checks that both sides agree on
    // the cash after the purchase.
    EXPECT_EQ(user->cash(), serverState()["players"][userId]["cash"].get<int>());
}

}  // namespace
}  // namespace qx::test
