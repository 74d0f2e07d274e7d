/*
 * Buys a party pack through the controller and follows it from the store fake to the confirm path
 * of the loopback server and back to the player's balances. A credited reply sets tickets and
 * power-ups, clears the pack's offer at the party manager fake and finishes the transaction. After
 * a failed confirm the transaction stays unfinished, and a resume sends it again with the same
 * effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/TimeUtil.h"
#include "party/badges/PartyPackOffer.h"
#include "shop/currency/ShopTabsFixture.h"
#include "support/FakePartyManager.h"

namespace qx::test {

namespace {

constexpr const char* SHOP_PARTY_PACK_PURCHASE_CONFIRM = "api/v3/shop/purchase/confirm";

// The party pack bought through the store: the server credits it, the reply's balances are the
// player's, and the offer of the product is cleared.
class ShopPartyPackPurchaseTest : public ShopTabsFixture {
protected:
    // The pack can be filled in here because its member initializer has run before this body does.
    ShopPartyPackPurchaseTest() {
        pack->productId = "party.pack.1";
        pack->globalId = "party.pack.starter";
        pack->tickets = 20;
        pack->powerUps = 10;
    }

    FakeInAppPurchaseBridge& store() { return *fakes.inAppPurchase; }
    std::size_t requestsTo(const std::string& path) const {
        const auto all = paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    // The count is the total since the test began, so waiting for a second confirm takes 2, not 1.
    bool untilConfirms(std::size_t count) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return requestsTo(SHOP_PARTY_PACK_PURCHASE_CONFIRM) >= count; });
        settle();
        return got;
    }

    std::shared_ptr<PartyPackOffer> pack = std::make_shared<PartyPackOffer>();
    FakePartyManager party;
};

TEST_F(ShopPartyPackPurchaseTest, APaidPackLeavesTheRepliedBalancesAndClearsItsOfferBeforeSucceeding) {
    // An hour ahead of the server time, so that the unlimited ticket is still running when it is
    // checked. The cast below writes it into the JSON as a whole number.
    const double until = TimeUtil::serverTime() + 3600;
    server.respond(SHOP_PARTY_PACK_PURCHASE_CONFIRM, LoopbackHttpServer::Response::ok(
                                R"({"credited":true,"cash":500,"tickets":{"balance":24,"unlimitedUntil":)" +
                                std::to_string(static_cast<long long>(until)) + R"(},"powerups":17})"));
    std::vector<std::string> clearedWhenDone;
    FuturePtr bought = controller->purchasePartyPack(pack, "interstitial.party.pack.starter", "party details");
    // Copies the cleared offers at the moment of success. If the offer were cleared after that,
    // the copy would be empty even though the fake's own list ends up filled.
    bought->onSuccess([&] { clearedWhenDone = party.clearedOffers; });
    EXPECT_EQ(store().purchases, std::vector<std::string>{"party.pack.1"});
    ASSERT_TRUE(untilConfirms(1));
    EXPECT_EQ(outcome(bought), "success");
    EXPECT_EQ(user()->tickets(), 24);
    EXPECT_EQ(user()->powerups(), 17);
    EXPECT_TRUE(user()->hasUnlimitedTicket());
    EXPECT_EQ(clearedWhenDone, std::vector<std::string>{"party.pack.1"});
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
}

TEST_F(ShopPartyPackPurchaseTest, AnUncreditedPackFailsKeepsItsTransactionAndIsCreditedOnceAtTheNextStart) {
    server.respond(SHOP_PARTY_PACK_PURCHASE_CONFIRM, LoopbackHttpServer::Response::withStatus(500, "{}"));
    bool errorHandled = false;
    FuturePtr bought = controller->purchasePartyPack(pack, "interstitial.party.pack.starter", "", [&] { errorHandled = true; });
    ASSERT_TRUE(untilConfirms(1));
    EXPECT_EQ(outcome(bought), "failure");
    // The offer has to outlive a failed confirm; it is cleared when the resumed transaction is
    // credited.
    EXPECT_TRUE(party.clearedOffers.empty());
    ASSERT_EQ(store().unfinished.size(), 1u);
    EXPECT_EQ(user()->tickets(), 4);

    // The next start sends it again; the server's reply is absolute, so a replay adds nothing.
    server.respond(SHOP_PARTY_PACK_PURCHASE_CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"tickets":{"balance":24},"powerups":17})"));
    // The resume works without the future of the first attempt, which has already failed, and
    // still has to clear the offer of the right product.
    controller->resumeUnfinishedPurchases();
    ASSERT_TRUE(untilConfirms(2));
    EXPECT_EQ(user()->tickets(), 24);
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    EXPECT_EQ(party.clearedOffers, std::vector<std::string>{"party.pack.1"});
    // The transaction is finished by now, so this call finds nothing to send and the total stays
    // at 2.
    controller->resumeUnfinishedPurchases();
    settle();
    EXPECT_EQ(requestsTo(SHOP_PARTY_PACK_PURCHASE_CONFIRM), 2u) << "a finished transaction is not sent again";
    EXPECT_EQ(user()->tickets(), 24);
}

TEST_F(ShopPartyPackPurchaseTest, WithoutAPackNothingIsBought) {
    // A null pack has no product id to hand to the store, so the future fails before any purchase
    // starts.
    FuturePtr bought = controller->purchasePartyPack(nullptr, "interstitial.", "");
    EXPECT_EQ(outcome(bought), "failure");
    EXPECT_TRUE(store().purchases.empty());
}

}  // namespace
}  // namespace qx::test
