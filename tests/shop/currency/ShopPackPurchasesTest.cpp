/*
 * Drives purchases from the shop tabs end to end: a tap on a row's button, or a direct controller
 * call, goes to the store fake, and a paid transaction goes on to the confirm path of the loopback
 * server. The scripted reply decides what follows: a credited one sets the player's balance and
 * finishes the transaction, a failed one leaves it unfinished for a later resume. Power-ups are
 * paid in coins and go straight to their own server path. Tests script the reply first, then act,
 * then process events until the request has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/TimeUtil.h"
#include "platform/display/TextField.h"
#include "shop/currency/BaseFinalPurchaseSalePopup.h"
#include "shop/currency/ShopPowerUpHeader.h"
#include "shop/currency/ShopTabsFixture.h"
#include "support/FakeTrackedModels.h"

namespace qx::test {

namespace {

constexpr const char* SHOP_PACK_PURCHASES_CONFIRM = "api/v3/shop/purchase/confirm";

class ShopPackPurchasesTest : public ShopTabsFixture {
protected:
    // The starting 500 coins and 4 tickets differ from the balances in the scripted replies, so a
    // reply that was not applied shows in the comparison.
    ShopPackPurchasesTest() { startSession(); user()->setCash(500); user()->setTickets(4); }

    FakeInAppPurchaseBridge& store() { return *fakes.inAppPurchase; }
    // Counts the requests of the whole test, not those since the last call, so a test that repeats
    // a request expects the running total or takes a count beforehand.
    std::size_t requestsTo(const std::string& path) const {
        const auto all = paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    // Processes events until a request of that path arrived and the replies were read.
    bool untilPath(const std::string& path) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return requestsTo(path) > 0; });
        settle();
        return got;
    }
    // A failed assertion leaves this helper alone: the calling test runs on, with the failure
    // recorded.
    void tapButton(const MovieClipPtr& row, const char* button) {
        ASSERT_TRUE(row);
        tap(row->getChildByName(button));
    }
};

TEST_F(ShopPackPurchasesTest, ACoinPackIsPaidCreditedOnceAndCountsTheHeaderUpToTheAppliedBalance) {
    server.respond(SHOP_PACK_PURCHASES_CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500})"));
    auto coins = openCoins(listOf({coinPack(500, 0.99), coinPack(1200, 1.99)}));
    ASSERT_TRUE(coins);
    loop().advance(600);
    tapButton(row(coins->list(), "item2"), "purchaseButton");
    // The row is turned into its product id: item2 is the second pack, counted from 1, which is
    // the one of 1200 coins.
    EXPECT_EQ(store().purchases, std::vector<std::string>{"c1200"});
    EXPECT_EQ(host.calls.back(), "loadingScreen");
    ASSERT_TRUE(untilPath(SHOP_PACK_PURCHASES_CONFIRM));
    EXPECT_EQ(requestsTo(SHOP_PACK_PURCHASES_CONFIRM), 1u);
    // The iterator is dereferenced without a look at end(); the asserted wait above has made sure
    // that a confirm request exists.
    const auto sent = *std::find_if(server.requests().begin(), server.requests().end(),
                                    [](const auto& r) { return r.path == SHOP_PACK_PURCHASES_CONFIRM; });
    EXPECT_EQ(sent.field("transactionId"), "t1");
    EXPECT_EQ(sent.field("productId"), "c1200");
    // The reply's cash is the new total and not an amount to add: 500 plus the pack's 1200 would
    // have given 1700.
    EXPECT_EQ(user()->cash(), 1500);
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    EXPECT_TRUE(store().unfinished.empty());
    auto popup = std::dynamic_pointer_cast<DisplayObjectContainer>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup && popup->numChildren() > 0);
    const DisplayObjectPtr header = popup->getChildAt(0);
    // The user already owns 1500 here while the counter still shows 500. It catches up as the
    // virtual clock runs, and the popup has closed by the end of those 3000 ms.
    EXPECT_EQ(textAt(header, "coinCounter.numCoinsText"), "500");
    loop().advance(3000);
    EXPECT_EQ(textAt(header, "coinCounter.numCoinsText"), "1,500");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

TEST_F(ShopPackPurchasesTest, AStoreFailureShowsThePopupACancelDoesNotAndNeitherCredits) {
    struct Case {
        const char* answer;
        bool popup;
    };
    for (const Case c : {Case{"cancel", false}, Case{"fail", true}}) {
        SCOPED_TRACE(c.answer);
        store().purchaseAnswer = c.answer;
        // Without this the second pass would also count the removeLoadingScreen call of the first
        // and find 2 instead of 1.
        host.calls.clear();
        FuturePtr bought = controller->makeCoinsPurchase("c500", 500, "500 coins", 0.99, "shop coins", "home");
        // Both answers end the future as a failure, so the caller can't tell them apart by the
        // outcome; the difference lies in the popup checked below.
        EXPECT_EQ(outcome(bought), "failure");
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
        // Either sign of an error counts: a host call that starts with "errorPopup:" (rfind from
        // position 0 is a prefix test) or a popup that is open now.
        EXPECT_EQ(std::any_of(host.calls.begin(), host.calls.end(),
                              [](const std::string& call) { return call.rfind("errorPopup:", 0) == 0; }) ||
                      manager->getCurrentPopUp() != nullptr,
                  c.popup);
        EXPECT_EQ(user()->cash(), 500);
        manager->removePopup();
    }
}

TEST_F(ShopPackPurchasesTest, APaidTransactionTheServerDidNotCreditIsKeptAndResumedOnce) {
    server.respond(SHOP_PACK_PURCHASES_CONFIRM, LoopbackHttpServer::Response::withStatus(500, "{}"));
    FuturePtr bought = controller->makeTicketPurchaseWithDollars(Value::object({{"productId", "t5"}, {"amount", 5}}),
                                                                 "shop ticket", "home");
    ASSERT_TRUE(untilPath(SHOP_PACK_PURCHASES_CONFIRM));
    EXPECT_EQ(outcome(bought), "failure");
    // The transaction was paid, so it has to stay with the store until the server credits it; the
    // resume below works from this entry.
    ASSERT_EQ(store().unfinished.size(), 1u);
    EXPECT_TRUE(store().finished.empty());
    // The next start sends it again, once, and finishes it when credited.
    server.respond(SHOP_PACK_PURCHASES_CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"tickets":{"balance":9}})"));
    // Two calls back to back, before the reply to the first has been read, must still send the
    // transaction once: one failed confirm plus one resumed makes the 2 requests expected below.
    controller->resumeUnfinishedPurchases();
    controller->resumeUnfinishedPurchases();
    // The result of the wait is not looked at, because the exact count after settle() decides: a
    // missing request gives 1 and a doubled one gives 3.
    LoopbackHttpServer::processEventsUntil([&] { return requestsTo(SHOP_PACK_PURCHASES_CONFIRM) >= 2; });
    settle();
    EXPECT_EQ(requestsTo(SHOP_PACK_PURCHASES_CONFIRM), 2u);
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    EXPECT_EQ(user()->tickets(), 9);
}

TEST_F(ShopPackPurchasesTest, ARefusedLastSalePopupBuysNothingAndLeavesTheCoinListDisabled) {
    startSale({"co"}, 3);
    sales.updateSaleStatus(Value::object({{"coins", 2}}));
    auto coins = openCoins(listOf({coinPack(500, 0.49, 0.99), coinPack(1200, 1.99)}));
    ASSERT_TRUE(coins);
    loop().advance(600);
    const std::size_t before = server.requests().size();
    // The pack with an old price, 0.49 instead of 0.99, carries the sale button, while item2 at
    // its normal price has the plain one.
    tapButton(row(coins->list(), "item1"), "purchaseButtonSale");
    auto popup = std::dynamic_pointer_cast<BaseFinalPurchaseSalePopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    loop().advance(1000);
    tap(popup->clip()->getDescendant("noSaleButton"));
    loop().advance(1000);
    EXPECT_TRUE(store().purchases.empty());
    auto first = row(coins->list(), "item1");
    // The refusal disables the list in two ways: the sale button stays but fades to 0.3, and the
    // plain button of the other row is hidden.
    EXPECT_DOUBLE_EQ(first->getChildByName("purchaseButtonSale")->alpha(), 0.3);
    EXPECT_FALSE(row(coins->list(), "item2")->getChildByName("purchaseButton")->visible());
    // The forced refresh asks for the lists again.
    settle();
    EXPECT_GT(server.requests().size(), before);
}

TEST_F(ShopPackPurchasesTest, ACratePurchaseRefreshesAndReopensTheCoinTabWhateverItsOutcome) {
    TimeUtil::setServerTime(1'000'000);
    for (const char* answer : {"paid", "cancel"}) {
        SCOPED_TRACE(answer);
        server.respond(SHOP_PACK_PURCHASES_CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":3500})"));
        store().purchaseAnswer = answer;
        auto coins = openCoins(listOf({coinPack(500, 0.99), crate(0)}));
        ASSERT_TRUE(coins);
        loop().advance(600);
        // Taken anew in each pass, since the running total already holds the list requests of the
        // pass before and of opening the tab.
        const std::size_t before = requestsTo(POWERUPS);
        tapButton(row(coins->list(), "thankYou"), "purchaseButton2lines");
        settle();
        settle();
        EXPECT_GT(requestsTo(POWERUPS), before);
        // The coin tab has to be the current screen after a cancel as well as after a payment, so
        // the check does not depend on the answer.
        EXPECT_TRUE(current<ShopCoinsScreen>());
        manager->removePopup();
    }
}

TEST_F(ShopPackPurchasesTest, AMissingRowLogsTheIapErrorAndBuysNothing) {
    auto coins = openCoins(listOf({coinPack(500, 0.99)}));
    ASSERT_TRUE(coins);
    // Calls the handler directly with an index past the single pack, which no tap on a drawn row
    // could do.
    coins->list()->onPackTapped(4);
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, 80000);
    EXPECT_EQ(clientLogs.entries.back().message, "Couldn't get cash pack for clicked item");
    EXPECT_TRUE(store().purchases.empty());
}

TEST_F(ShopPackPurchasesTest, APowerUpPurchaseTracksAttributionAndFliesIntoTheCounter) {
    FakeAttributionDataProvider attribution;
    host.attribution = &attribution;
    server.respond("api/v3/shop/powerups/purchase",
                   LoopbackHttpServer::Response::ok(R"({"cash":400,"powerup":17})"));
    controller->openPowerupShop("home");
    auto tab = current<ShopPowerupsScreen>();
    ASSERT_TRUE(tab);
    manager->updatePowerUpList(listOf({Value::object({{"productId", "p10"}, {"amount", 10}, {"price", 100}}),
                                       Value::object({{"productId", "p25"}, {"amount", 25}, {"price", 200}})}));
    auto list = tab->list();
    ASSERT_EQ(list->powerUpItems().size(), 2u);
    // The first pack sells 10 for 100 coins. At that rate 200 coins buy 20, so the pack of 25
    // reads as 20 with 5 free.
    EXPECT_EQ(textAt(list->powerUpItems()[1], "itemText"), "20");
    EXPECT_EQ(textAt(list->powerUpItems()[1], "text"), english("INCLUDES_N_FREE_POWERUPS", Value::object({{"amount", "5"}})));
    loop().advance(600);
    tap(list->powerUpItems()[0]->getChildByName("purchaseButton"));
    ASSERT_TRUE(untilPath("api/v3/shop/powerups/purchase"));
    EXPECT_EQ(user()->powerups(), 17);
    // The record names the pack that was tapped: its id, its amount of 10 and its price of 100,
    // not the balances of the reply.
    EXPECT_EQ(attribution.creditPurchases, std::vector<std::string>{"powerup p10 10 100"});
    loop().advance(100);
    EXPECT_FALSE(tab->powerUpHeader()->pictures().empty());
    // The provider is a local of this test while host belongs to the fixture, so the pointer is
    // taken back before the provider goes out of scope.
    host.attribution = nullptr;
}

}  // namespace
}  // namespace qx::test
