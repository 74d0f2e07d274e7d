/*
 * Runs purchases through the desktop store over a fake HTTP transport, with the test playing both
 * the sandbox server and the player. A purchase keeps a fixed order: the product list is
 * requested, the player is asked with the title and price found in it, and only a yes sends the
 * sale request. A completed sale stays in storage as an unfinished transaction until it is
 * finished. The fixture owns that storage, so a second store built from it sees what the first one
 * left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/desktop/DesktopInAppPurchaseBridge.h"
#include "core/util/CurrentLanguage.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeStorageManager.h"

namespace qx {
namespace {

// Two products, so that a lookup or a purchase of one has to pick it out by productId. The title
// and priceText are the words the player is asked with.
constexpr const char* SANDBOX_PRODUCTS =
    R"({"products":[{"productId":"coins.pack.10000","title":"10,000 coins","price":19.99,"priceText":"$19.99",)"
    R"("currencyCode":"USD","currencySymbol":"$","type":"consumable"},)"
    R"({"productId":"tickets.pack.10","title":"10 tickets","price":2.99,"priceText":"$2.99","currencyCode":"USD",)"
    R"("currencySymbol":"$","type":"consumable"}]})";
// The answer to an accepted sale. Its transactionId is the key for finishTransaction, and its
// receipt shows up both in the outcome and among the unfinished transactions.
constexpr const char* SANDBOX_SALE =
    R"({"transactionId":"sandbox.t1","productId":"coins.pack.10000","receipt":"sandbox-receipt.abc","purchaseDate":1})";

// The desktop's store with the sandbox at a fake address: the test answers the sandbox's
// requests and the player's confirmations.
class DesktopStoreSandboxTest : public test::CoreFixture {
protected:
    // Every store made here uses the fixture's storage, so building another one acts as a new
    // start of the app.
    std::unique_ptr<DesktopInAppPurchaseBridge> makeStore() {
        DesktopInAppPurchaseBridge::Sandbox sandbox;
        sandbox.url = "http://127.0.0.1:9/";
        sandbox.storage = storage;
        // Keeps the answer function instead of calling it, so the test chooses when the player
        // replies, even twice or after the store is destroyed.
        sandbox.confirm = [this](const InAppProduct& product, std::function<void(bool)> answer) {
            asked.push_back(product.title + " for " + product.priceText);
            answers.push_back(std::move(answer));
        };
        return std::make_unique<DesktopInAppPurchaseBridge>(std::move(sandbox));
    }
    // Buys the product; the outcome lands in `outcome` once it comes.
    void buy(DesktopInAppPurchaseBridge& store, const std::string& productId) {
        // Drops the outcome of an earlier purchase, so that a test cannot take it for the new one.
        outcome.reset();
        // The callback writes to the fixture and not to a local, because the outcome usually comes
        // long after this helper has returned.
        store.purchaseProduct(productId, [this](const InAppPurchaseOutcome& o) { outcome = o; });
        loop().flush();
    }
    // Answers the last open request of the sandbox with that body.
    void answer(const std::string& body) {
        // Reaches only the newest request, so the request must be out before this is called. The
        // flush then lets the store go on to its next step.
        http.last().respond(body);
        loop().flush();
    }
    // Needs at least one sent request, as back() on an empty container is undefined; the tests
    // assert the count first.
    std::string lastPath() const { return http.sent.back()->request.url; }

    test::FakeHttpTransport http;
    std::shared_ptr<test::FakeStorageManager> storage = std::make_shared<test::FakeStorageManager>();
    std::vector<std::string> asked;
    // One entry for each question, in the same order as asked.
    std::vector<std::function<void(bool)>> answers;
    std::optional<InAppPurchaseOutcome> outcome;
};

TEST_F(DesktopStoreSandboxTest, WithoutTheSandboxEveryRequestIsRefusedAtOnce) {
    DesktopInAppPurchaseBridge store;
    EXPECT_FALSE(store.hasSandbox());
    std::optional<InAppProductLookup> lookup;
    store.lookupProducts({"coins.pack.10000"}, {}, [&](const InAppProductLookup& l) { lookup = l; });
    buy(store, "coins.pack.10000");
    ASSERT_TRUE(lookup && outcome);
    EXPECT_EQ(lookup->errorCode, IInAppPurchaseBridge::NOT_SUPPORTED);
    EXPECT_EQ(outcome->errorCode, IInAppPurchaseBridge::NOT_SUPPORTED);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(DesktopStoreSandboxTest, PricesComeFromTheSandboxForTheProductsAskedFor) {
    auto store = makeStore();
    std::optional<InAppProductLookup> lookup;
    store->lookupProducts({"coins.pack.10000", "unknown"}, {}, [&](const InAppProductLookup& l) { lookup = l; });
    // The request goes out within lookupProducts, without a turn of the loop, and one request
    // covers both ids.
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(lastPath(), "http://127.0.0.1:9/store-sandbox/products");
    // Asked in the app's language, as a store titles its products in the device's.
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "lang"), "en");
    answer(SANDBOX_PRODUCTS);
    ASSERT_TRUE(lookup);
    ASSERT_FALSE(lookup->failed());
    // Two ids asked for and two products listed leave one: "unknown" is not in the list, and the
    // tickets were not asked for. An id that is missing does not fail the lookup.
    ASSERT_EQ(lookup->products.size(), 1u);
    const InAppProduct& product = lookup->products.front();
    EXPECT_EQ(product.productId, "coins.pack.10000");
    EXPECT_EQ(product.priceText, "$19.99");
    EXPECT_DOUBLE_EQ(product.price, 19.99);
    EXPECT_EQ(product.currencyCode, "USD");
    EXPECT_EQ(product.currencySymbol, "$");
    EXPECT_EQ(product.title, "10,000 coins");

    // The language is read at each lookup and not when the store is built, so the same store now
    // asks in the new one.
    CurrentLanguage::setSource([] { return std::string("de"); });
    store->lookupProducts({"coins.pack.10000"}, {}, [](const InAppProductLookup&) {});
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "lang"), "de");
    // The source is set through a static call and would outlive this test, so it is put back for
    // the tests that follow.
    CurrentLanguage::setSource(nullptr);
}

TEST_F(DesktopStoreSandboxTest, AConfirmedPurchaseIsPaidWithTheSandboxsReceiptAndKeptUntilFinished) {
    auto store = makeStore();
    buy(*store, "coins.pack.10000");
    // The purchase was started with an id alone. The question to the player needs a title and a
    // price, so the list has to come first.
    answer(SANDBOX_PRODUCTS);
    ASSERT_EQ(asked, std::vector<std::string>{"10,000 coins for $19.99"});
    EXPECT_EQ(http.sent.size(), 1u) << "nothing bought before the player says so";
    EXPECT_FALSE(outcome);

    answers.front()(true);
    loop().flush();
    // The product list and the sale; the list is not fetched again after the yes.
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(lastPath(), "http://127.0.0.1:9/store-sandbox/purchase");
    EXPECT_EQ(test::FakeHttpTransport::field(http.last().request, "productId"), "coins.pack.10000");
    answer(SANDBOX_SALE);
    ASSERT_TRUE(outcome);
    ASSERT_FALSE(outcome->failed()) << outcome->errorCode;
    EXPECT_EQ(outcome->transaction->transactionId, "sandbox.t1");
    EXPECT_EQ(outcome->transaction->productId, "coins.pack.10000");
    EXPECT_EQ(outcome->transaction->receipt, "sandbox-receipt.abc");

    // Unfinished across starts until the game finishes it.
    ASSERT_EQ(makeStore()->unfinishedTransactions().size(), 1u);
    EXPECT_EQ(makeStore()->unfinishedTransactions().front().receipt, "sandbox-receipt.abc");
    // Finishing goes by the transaction's id, not the product's.
    store->finishTransaction("sandbox.t1");
    EXPECT_TRUE(store->unfinishedTransactions().empty());
    // The removal reaches the storage too; otherwise the next start would bring the finished sale
    // back.
    EXPECT_TRUE(makeStore()->unfinishedTransactions().empty());
}

TEST_F(DesktopStoreSandboxTest, ACancelledConfirmationBuysNothing) {
    auto store = makeStore();
    buy(*store, "tickets.pack.10");
    answer(SANDBOX_PRODUCTS);
    ASSERT_EQ(asked, std::vector<std::string>{"10 tickets for $2.99"});
    answers.front()(false);
    // Were the late yes obeyed, a sale request would follow and the count below would be 2.
    answers.front()(true);  // a second answer changes nothing
    loop().flush();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->errorCode, IInAppPurchaseBridge::CANCELLED);
    EXPECT_EQ(http.sent.size(), 1u) << "no sale asked for";
    EXPECT_TRUE(store->unfinishedTransactions().empty());
}

// A purchase that fails on the way: how the sandbox answers, and the failure the game gets.
struct SandboxFailure {
    const char* name;
    // Settles the request for the product list, with a body or with a broken connection.
    std::function<void(test::FakeHttpTransport::Connection& products)> products;
    // Null: the player is not asked; else how the sale request is answered after a yes.
    std::function<void(test::FakeHttpTransport::Connection& sale)> sale;
    const char* code;
};

TEST_F(DesktopStoreSandboxTest, FailuresOfTheSandboxEndThePurchaseWithTheirCode) {
    // The first three rows fail before the player is asked and the last three after a yes. Only a
    // product missing from the list has a code of its own; the other failures share STORE_ERROR.
    const std::vector<SandboxFailure> cases = {
        {"the sandbox is unreachable", [](auto& c) { c.ioError(); }, nullptr, DesktopInAppPurchaseBridge::STORE_ERROR},
        {"the product list is no JSON", [](auto& c) { c.respond("<html>"); }, nullptr,
         DesktopInAppPurchaseBridge::STORE_ERROR},
        {"the product is not sold", [](auto& c) { c.respond(R"({"products":[]})"); }, nullptr,
         DesktopInAppPurchaseBridge::UNKNOWN_PRODUCT},
        {"the sale is refused", [](auto& c) { c.respond(SANDBOX_PRODUCTS); },
         [](auto& c) { c.respond(R"({"error":"ProductNotFound","message":"no"})"); }, DesktopInAppPurchaseBridge::STORE_ERROR},
        {"the sale has no receipt", [](auto& c) { c.respond(SANDBOX_PRODUCTS); },
         [](auto& c) { c.respond(R"({"transactionId":"sandbox.t1","productId":"coins.pack.10000"})"); },
         DesktopInAppPurchaseBridge::STORE_ERROR},
        {"the sale is cut off", [](auto& c) { c.respond(SANDBOX_PRODUCTS); }, [](auto& c) { c.ioError(); },
         DesktopInAppPurchaseBridge::STORE_ERROR},
    };
    for (const SandboxFailure& failure : cases) {
        SCOPED_TRACE(failure.name);
        // The rows share one fixture. Without the clearing, asked would count the questions of
        // earlier rows, and answers.front() would reply to a store that is already gone.
        asked.clear();
        answers.clear();
        auto store = makeStore();
        buy(*store, "coins.pack.10000");
        failure.products(http.last());
        loop().flush();
        // A row without a sale step also proves that the player was not bothered with a purchase
        // that could not go on.
        EXPECT_EQ(asked.size(), failure.sale ? 1u : 0u);
        if (failure.sale) {
            ASSERT_EQ(answers.size(), 1u);
            answers.front()(true);
            loop().flush();
            // The yes and the flush come first, so that last() is now the sale request and no
            // longer the product list.
            failure.sale(http.last());
            loop().flush();
        }
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->errorCode, failure.code);
        // A failed purchase must leave nothing behind that a later start would take for a paid
        // one.
        EXPECT_TRUE(store->unfinishedTransactions().empty());
    }
}

TEST_F(DesktopStoreSandboxTest, OnePurchaseAtATimeAndNoneAnsweredAfterTheStoreIsGone) {
    auto store = makeStore();
    buy(*store, "coins.pack.10000");
    answer(SANDBOX_PRODUCTS);
    ASSERT_EQ(answers.size(), 1u);
    std::optional<InAppPurchaseOutcome> second;
    // The first purchase still waits for the player, so this one is refused inside the call. It
    // has its own variable because buy() would clear the outcome of the first, which is checked at
    // the end.
    store->purchaseProduct("tickets.pack.10", [&](const InAppPurchaseOutcome& o) { second = o; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->errorCode, DesktopInAppPurchaseBridge::STORE_ERROR);

    // The answer function outlives the store, as the fixture still holds it. Calling it must
    // neither touch the destroyed store nor send a sale, so the request count stays at 1.
    store.reset();
    answers.front()(true);
    loop().flush();
    EXPECT_FALSE(outcome) << "a store that is gone answers nothing";
    EXPECT_EQ(http.sent.size(), 1u);
}

}  // namespace
}  // namespace qx
