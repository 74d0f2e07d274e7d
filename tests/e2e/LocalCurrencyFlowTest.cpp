#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "opponents/ICurrencyManager.h"
#include "platform/display/TextField.h"
#include "server/IInterstitialController.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "support/FakeInAppPurchaseBridge.h"

namespace qx::test {
namespace {

// Prices after the store's currency changes, the app against the local server: the coin packs
// come priced in euros, the bundle later in kronor with no symbol from the store.
class LocalCurrencyFlowTest : public LocalServerFixture {
protected:
    LocalCurrencyFlowTest() {
        inAppPurchase = store;
        store->answer = FakeInAppPurchaseBridge::Answer::Never;
        // The packs and, for the server's sale, their sale products.
        for (const std::string id : {"coins.pack.500", "coins.pack.1500", "coins.pack.4000", "coins.pack.10000",
                                     "tickets.pack.2", "tickets.pack.10", "tickets.pack.100"})
            for (const std::string& product : {id, id + ".sale"})
                store->products.push_back(InAppProduct{product, "4,99 €", 4.99, "EUR", "€", ""});
        store->products.push_back(InAppProduct{"bundle.global.pack.new", "49,00 kr", 49, "SEK", "", ""});
    }
    // Answers the store's pending lookup that asks for the product; false when none does.
    bool answerLookupOf(const std::string& productId) {
        for (FakeInAppPurchaseBridge::Lookup& lookup : store->lookups) {
            if (!lookup.done) continue;
            for (const std::string& id : lookup.productIds)
                if (id == productId) {
                    auto done = std::exchange(lookup.done, {});
                    done(store->lookupResult(lookup.productIds, lookup.subscriptionIds));
                    return true;
                }
        }
        return false;
    }

    std::shared_ptr<FakeInAppPurchaseBridge> store = std::make_shared<FakeInAppPurchaseBridge>();
};

TEST_F(LocalCurrencyFlowTest, APriceNeverShowsTheSymbolOfAnotherCurrency) {
    createAccount("kai@example.com", "pw");
    ASSERT_NO_FATAL_FAILURE(startSignedIn("kai@example.com", "pw"));
    ICurrencyManager* book = ICurrencyManager::installed();
    ASSERT_TRUE(book);
    ASSERT_TRUE(until([&] { return answerLookupOf("coins.pack.500.sale"); })) << "the coin packs are looked up";
    GlobalPackController* bundles = GlobalPackController::instance();
    ASSERT_TRUE(bundles);
    ASSERT_TRUE(until([&] { return bundles->getCurrentPack() != nullptr; }));
    // The bundle's price, in the store's new currency.
    ASSERT_TRUE(until([&] {
        answerLookupOf("bundle.global.pack.new");
        return book->localCurrency() == "SEK";
    })) << book->localCurrency();
    run(500);
    EXPECT_EQ(book->localCurrency(), "SEK");
    EXPECT_EQ(book->currencySymbol(), "SEK");

    IInterstitialController::installed()->showStandaloneGlobalPackInterstitial("global.pack.new");
    std::shared_ptr<GlobalPackInterstitial> screen;
    ASSERT_TRUE(until([&] { return (screen = current<GlobalPackInterstitial>()) && screen->content(); }));
    run(1000);
    auto price = screen->content()->getDescendantAs<TextField>("keepButton.discountPriceText");
    ASSERT_TRUE(price);
    const std::string shown = price->text();
    // The store's own text for the bundle, in kronor.
    EXPECT_EQ(shown, "49,00 kr");
    for (const char* other : {"$", "€"}) EXPECT_EQ(shown.find(other), std::string::npos) << shown;
}

}  // namespace
}  // namespace qx::test
