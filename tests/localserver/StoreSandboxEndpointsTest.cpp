/*
 * Drives a local server's store sandbox through its endpoints: a sale from store-sandbox/purchase
 * yields a receipt, and confirming it through the shop's purchase endpoint credits the pack. The
 * fixture restarts the server with device store receipts untrusted, so a credit has to come from a
 * sandbox receipt. The shop calls act for the player in userId and token, which one test swaps for
 * a second player's. Server state lasts through a test, so balances and the state file are read
 * before a step and compared after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The store sandbox of a server that trusts no device store: only its own receipts credit.
class StoreSandboxEndpointsTest : public test::SignedUpServerTest {
protected:
    // The flag is set between reset() and start(), so that the server the tests talk to is one
    // started with it off.
    StoreSandboxEndpointsTest() {
        server.reset();
        trustDeviceStoreReceipts = false;
        start();
    }
    Json products() { return post("store-sandbox/products", {}, false)["products"]; }
    // Asks the server again on each call, so a product that appears during a test, such as an
    // offered bundle, can be found. An unlisted id gives a null Json, which is_object() tells
    // apart from a product.
    Json productOf(const std::string& productId) {
        for (const Json& product : products())
            if (product["productId"] == productId) return product;
        return nullptr;
    }
    // A sale of the sandbox: {transactionId, productId, receipt}.
    Json sandboxSale(const std::string& productId) { return post("store-sandbox/purchase", {{"productId", productId}}, false); }
    // The receipt is passed apart from the sale so that a test can pair one sale's ids with
    // another receipt. Both ids have to be strings, so the purchase must have succeeded first.
    Json confirm(const Json& sale, const std::string& receipt) {
        return post("api/v3/shop/purchase/confirm", {{"productId", sale["productId"].get<std::string>()},
                                                     {"transactionId", sale["transactionId"].get<std::string>()},
                                                     {"receipt", receipt}});
    }
    Json confirm(const Json& sale) { return confirm(sale, sale["receipt"].get<std::string>()); }
};

TEST_F(StoreSandboxEndpointsTest, TheSandboxSellsTheServersPacksAtTheirPricesNamedByTheirAmounts) {
    const Json coins = post("api/v3/shop/cash/list", {{"deviceType", "iOS"}, {"currency", "USD"}})["cashList"];
    const Json tickets = post("api/v3/shop/tickets/list", {{"deviceType", "iOS"}})["liveEventItems"];
    // An empty list would skip the loop below, and its price and title checks would pass without
    // comparing anything.
    ASSERT_FALSE(coins.empty());
    ASSERT_FALSE(tickets.empty());
    for (const auto& [list, unit] : {std::pair{coins, " coins"}, std::pair{tickets, " tickets"}})
        for (const Json& pack : list) {
            const Json product = productOf(pack["productId"]);
            ASSERT_TRUE(product.is_object()) << pack.dump();
            EXPECT_EQ(product["price"], pack["price"]);
            EXPECT_EQ(product["currencyCode"], "USD");
            EXPECT_EQ(product["type"], "consumable");
            const int amount = pack["amount"];
            std::string digits = std::to_string(amount);
            // One comma is enough up to 999,999: 10000 has five digits, so it goes in at index 2
            // and gives "10,000", while 500 stays as it is.
            if (amount >= 1000) digits.insert(digits.size() - 3, ",");
            EXPECT_EQ(product["title"], digits + unit);
        }
    EXPECT_EQ(productOf("coins.pack.10000")["title"], "10,000 coins");
    EXPECT_EQ(productOf("coins.pack.10000")["priceText"], "$19.99");
    // The player's bundle, once offered, and the monthly VIP subscriptions are sold too.
    const std::string bundle = post("api/v3/me/refresh", {})["globalPack"]["productId"];
    EXPECT_EQ(productOf(bundle)["priceText"], "$4.99");
    const Json items = post("api/v3/shop/vip/list", {{"stores", R"(["AppStore"])"}, {"appBuildKind", "qx2_dev"}})["shopItem"];
    for (const Json& item : items) {
        // The shop item is picked by its id, but the sandbox knows it by its storeId, so the
        // lookup has to use that one.
        if (item["id"] == "vono.vip.1month") { EXPECT_EQ(productOf(item["storeId"])["type"], "subscription"); }
    }
}

TEST_F(StoreSandboxEndpointsTest, ASandboxReceiptCreditsItsTransactionOnce) {
    post("api/v3/shop/cash/list", {{"deviceType", "iOS"}, {"currency", "USD"}});
    const int coins = player()["cash"];
    const Json sale = sandboxSale("coins.pack.10000");
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(sale["productId"], "coins.pack.10000");
    EXPECT_EQ(stateFile().find(sale["receipt"].get<std::string>()), std::string::npos) << "the receipt itself is not kept";

    Json reply = confirm(sale);
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reply["credited"], true);
    EXPECT_EQ(reply["cash"], coins + 10000);
    // The same transaction again (a reply that was lost) is answered and credits nothing.
    reply = confirm(sale);
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reply["cash"], coins + 10000);
    // The confirm reply carries a balance of its own, so the player is read afresh to see that the
    // stored one did not move either.
    EXPECT_EQ(player()["cash"], coins + 10000);
}

TEST_F(StoreSandboxEndpointsTest, AReceiptTheSandboxDidNotIssueOrOneCreditedToAnotherPlayerIsRefused) {
    post("api/v3/shop/cash/list", {{"deviceType", "iOS"}, {"currency", "USD"}});
    const Json sale = sandboxSale("coins.pack.500");
    const Json other = sandboxSale("coins.pack.1500");
    // This sale is credited before the snapshot is taken. Its receipt is then genuine but used,
    // which the third case below and the second player at the end both need.
    ASSERT_FALSE(confirm(sale).contains("error")) << last.body;
    const std::string before = stateFile();

    struct Refusal {
        const char* name;
        Json sale;
        std::string receipt;
        const char* error;
    };
    // The sale in other is never confirmed, so its transaction is still open and a refusal has to
    // come from the part that does not match: the receipt, the product or the transaction id.
    Json renamed = other;
    renamed["productId"] = "coins.pack.10000";
    Json moved = other;
    moved["transactionId"] = "sandbox.forged";
    const std::vector<Refusal> refusals = {
        {"a forged receipt", other, "sandbox-receipt.forged", "INVALID_RECEIPT"},
        {"a device store's receipt", other, "receipt-coins.pack.1500", "INVALID_RECEIPT"},
        {"another transaction's receipt", other, sale["receipt"], "INVALID_RECEIPT"},
        {"the receipt for another product", renamed, other["receipt"], "INVALID_RECEIPT"},
        {"a transaction the sandbox never sold", moved, other["receipt"], "INVALID_RECEIPT"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(confirm(refusal.sale, refusal.receipt)["error"], refusal.error);
    }
    EXPECT_EQ(stateFile(), before) << "a refused receipt changes nothing";

    // The credited receipt, sent by another player.
    const Json bob = post("api/v3/account/create", {{"email", "bob@example.com"}, {"passwordHash", HASH}}, false);
    // From here on confirm() and player() speak for the second account.
    userId = bob["meData"]["userId"];
    token = bob["meData"]["authToken"];
    // The receipt matches its sale, so the error names the earlier credit instead of
    // INVALID_RECEIPT. The player who was credited gets an ordinary answer when confirming again.
    EXPECT_EQ(confirm(sale)["error"], "RECEIPT_ALREADY_CREDITED");
    EXPECT_EQ(player()["cash"], 200) << "nothing credited to the second player";
}

TEST_F(StoreSandboxEndpointsTest, TheSandboxSellsOnlyWhatItLists) {
    // An id that is not on sale and an id left out are told apart by their errors.
    EXPECT_EQ(sandboxSale("coins.pack.999999")["error"], "ProductNotFound");
    EXPECT_EQ(post("store-sandbox/purchase", {}, false)["error"], "INVALID_INPUT");
}

}  // namespace
}  // namespace qx::localserver
