#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/native/desktop/DesktopInAppPurchaseBridge.h"
#include "core/storage/StorageManager.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/ShopCoinsScreen.h"
#include "shop/currency/ShopTicketsScreen.h"
#include "shop/currency/TicketsList.h"
#include "ui/popups/StoreSandboxPurchasePopUp.h"

namespace qx::test {
namespace {

constexpr const char* STORE_SANDBOX_FLOW_EMAIL = "ann@example.com";
constexpr const char* STORE_SANDBOX_FLOW_PACK = "coins.pack.10000";

// The desktop's store with the local server's sandbox, as scripts/run-app.sh starts the app.
class StoreSandboxFlowTest : public LocalServerFixture {
protected:
    StoreSandboxFlowTest() {
        DesktopInAppPurchaseBridge::Sandbox sandbox{serverUrl(), &StoreSandboxPurchasePopUp::confirm,
                                                    std::make_shared<StorageManager>(appStorage.path())};
        store = std::make_shared<DesktopInAppPurchaseBridge>(std::move(sandbox));
        inAppPurchase = store;
    }
    // Signed in, home past the arrivals with the offers loaded, then on the coin tab.
    std::shared_ptr<ShopCoinsScreen> openCoinTab() {
        if (userId.empty()) userId = createAccount(STORE_SANDBOX_FLOW_EMAIL);
        EXPECT_TRUE(startApp());
        signInByEmail(STORE_SANDBOX_FLOW_EMAIL);
        EXPECT_TRUE(arriveHome([] {
            const IPackSaleController* sales = IPackSaleController::installed();
            return sales && !sales->shouldDisplayInterstitial() && OffersProxy::instance().getCoinsList().size() == 4;
        })) << currentScreenName();
        if (ShopController* shop = ShopController::instance()) shop->openCashShop("home");
        EXPECT_TRUE(until([&] { return current<ShopCoinsScreen>() && current<ShopCoinsScreen>()->list(); }));
        run(1000);
        return current<ShopCoinsScreen>();
    }
    // The row of the 10,000-coin pack on the coin tab (the dearest, so the last); null when none.
    static DisplayObjectPtr dearestRow(const ShopCoinsScreen& screen) {
        const auto& rows = screen.list()->coinsItems();
        return rows.empty() ? nullptr : rows.back();
    }
    // The store's confirmation on the stage; null when none shows.
    std::shared_ptr<StoreSandboxPurchasePopUp> confirmation() const {
        for (int i = 0; stage && i < stage->numChildren(); ++i)
            if (auto sheet = std::dynamic_pointer_cast<StoreSandboxPurchasePopUp>(stage->getChildAt(i))) return sheet;
        return nullptr;
    }
    void answerConfirmation(const char* button) {
        auto sheet = confirmation();
        ASSERT_TRUE(sheet && sheet->clip());
        click(sheet->clip()->getChildByName(button));
        ASSERT_TRUE(until([&] { return confirmation() == nullptr; }));
    }
    int serverCash() const { return serverState()["players"][userId]["cash"].get<int>(); }

    std::shared_ptr<DesktopInAppPurchaseBridge> store;
    std::string userId;
};

// During the server's sale (40 % off, three sale-price purchases a kind) the pack is its sale
// product, at the sale price, and its purchase is counted by the server and the banner.
TEST_F(StoreSandboxFlowTest, ACoinPackIsBoughtThroughTheSandboxAfterTheConfirmationAndCreditedOnce) {
    auto coins = openCoinTab();
    ASSERT_TRUE(coins);
    EXPECT_GE(answered("store-sandbox/products"), 1) << "the prices are the sandbox's\n" << heard();
    const DisplayObjectPtr row = dearestRow(*coins);
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(row, "purchaseButtonSale.newPrice"), "$11.99");
    EXPECT_EQ(textOf(row, "purchaseButtonSale.oldPrice"), "$19.99");
    EXPECT_EQ(textOf(coins->topBannerSale(), "offerExpiringWithBuys.buys"), "3");
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    const int before = serverCash();
    ASSERT_EQ(user->cash(), before);

    // Cancelled in the confirmation: nothing is bought and no error shows.
    click(std::dynamic_pointer_cast<DisplayObjectContainer>(row)->getChildByName("purchaseButtonSale"));
    ASSERT_TRUE(until([&] { return confirmation() != nullptr; })) << heard();
    run(1000);
    screenshot("store-sandbox-confirmation");
    EXPECT_NE(textOf(confirmation()->clip(), "text").find("10,000 coins for $11.99"), std::string::npos)
        << textOf(confirmation()->clip(), "text");
    ASSERT_NO_FATAL_FAILURE(answerConfirmation("noButton"));
    run(1000);
    EXPECT_FALSE(popupShows("PURCHASE_ERROR_POPUP_TITLE"));
    EXPECT_EQ(asked("store-sandbox/purchase"), 0);
    EXPECT_EQ(asked("api/v3/shop/purchase/confirm"), 0);
    EXPECT_EQ(user->cash(), before);

    // Bought: the sandbox sells it, the server checks the receipt and credits it once, and
    // counts it among the sale's purchases, as the banner does.
    click(std::dynamic_pointer_cast<DisplayObjectContainer>(row)->getChildByName("purchaseButtonSale"));
    ASSERT_TRUE(until([&] { return confirmation() != nullptr; }));
    run(1000);
    ASSERT_NO_FATAL_FAILURE(answerConfirmation("yesButton"));
    ASSERT_TRUE(until([&] { return user->cash() == before + 10000; })) << user->cash() << "\n" << heard();
    EXPECT_EQ(serverCash(), before + 10000);
    const localserver::Json& sold = serverState()["storeSandbox"]["transactions"];
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold.begin().value()["productId"], "coins.pack.10000.sale");
    EXPECT_EQ(serverState()["sales"]["purchases"][userId]["coins"], 1);
    EXPECT_EQ(IPackSaleController::installed()->getSalePurchasesLeftForCoins(), 2);
    ASSERT_TRUE(until([&] { return textOf(coins->topBannerSale(), "offerExpiringWithBuys.buys") == "2"; }));
    EXPECT_EQ(answered("store-sandbox/purchase"), 1);
    EXPECT_EQ(answered("api/v3/shop/purchase/confirm"), 1);
    EXPECT_TRUE(store->unfinishedTransactions().empty()) << "finished once credited";
    run(3000);
    screenshot("store-sandbox-bought");

    // The next start has the same balance, and nothing is sent again.
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([] { return SessionProxy::instance().currentUser() != nullptr; }));
    run(2000);
    EXPECT_EQ(serverCash(), before + 10000);
    EXPECT_EQ(answered("api/v3/shop/purchase/confirm"), 1);
}

// The confirmation's picture is what the pack holds: coins on the coin tab, tickets on the
// ticket tab.
TEST_F(StoreSandboxFlowTest, TheConfirmationShowsThePicturesOfWhatThePackHolds) {
    auto coins = openCoinTab();
    ASSERT_TRUE(coins);
    const auto confirmedPicture = [&](const DisplayObjectPtr& row) {
        click(std::dynamic_pointer_cast<DisplayObjectContainer>(row)->getChildByName("purchaseButtonSale"));
        EXPECT_TRUE(until([&] { return confirmation() != nullptr; })) << heard();
        run(1000);
        auto top = confirmation() ? below(confirmation()->clip(), "topGraphic") : nullptr;
        auto clip = std::dynamic_pointer_cast<MovieClip>(top);
        const std::string label = clip ? clip->currentLabel() : "<none>";
        answerConfirmation("noButton");
        run(1000);
        return label;
    };
    ASSERT_TRUE(dearestRow(*coins));
    EXPECT_EQ(confirmedPicture(dearestRow(*coins)), "coins");
    ASSERT_TRUE(tap("tabs.ticketsButton"));
    run(1000);
    auto tickets = current<ShopTicketsScreen>();
    ASSERT_TRUE(tickets && tickets->list() && !tickets->list()->ticketsItems().empty());
    EXPECT_EQ(confirmedPicture(tickets->list()->ticketsItems().back()), "tickets");
    EXPECT_EQ(asked("store-sandbox/purchase"), 0);
}

TEST_F(StoreSandboxFlowTest, APaidTransactionCutOffBeforeItsConfirmationIsCreditedAtTheNextStart) {
    auto coins = openCoinTab();
    ASSERT_TRUE(coins);
    const int before = serverCash();
    // A sale of the sandbox that the app never confirmed: the store kept it unfinished.
    store->purchaseProduct(STORE_SANDBOX_FLOW_PACK, [](const InAppPurchaseOutcome&) {});
    ASSERT_TRUE(until([&] { return confirmation() != nullptr; }));
    run(1000);
    ASSERT_NO_FATAL_FAILURE(answerConfirmation("yesButton"));
    ASSERT_TRUE(until([&] { return store->unfinishedTransactions().size() == 1u; }));
    EXPECT_EQ(serverCash(), before);
    stopApp();

    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return store->unfinishedTransactions().empty(); })) << heard();
    EXPECT_EQ(serverCash(), before + 10000);
    EXPECT_EQ(answered("api/v3/shop/purchase/confirm"), 1);
}

}  // namespace
}  // namespace qx::test
