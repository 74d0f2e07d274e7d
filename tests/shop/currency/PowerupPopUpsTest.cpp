/*
 * Plays the refill popups from opening to closing against a loopback server and follows the two
 * futures involved. The one returned by the show call tells that the popup is done with and
 * succeeds however it ended, while the popup's own finished future carries the outcome of the
 * refill. Tests open a popup through the screen manager, let loop time pass, tap the button or the
 * overlay, and then check the futures, the requests sent and the user's balances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "shop/ShopFixture.h"
#include "shop/currency/FreePowerUpsPopUp.h"
#include "shop/currency/PowerupPackController.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "support/RecordingPopup.h"

namespace qx::test {

// Names both popups' constructors so that their classes, registered by name, link into this
// binary (as the app's link of the whole game library does).
std::shared_ptr<PowerupOfferPopUp> makeRefillPopup(bool free) {
    if (free) return std::make_shared<FreePowerUpsPopUp>(nullptr);
    return std::make_shared<PowerupPackPopUp>(nullptr);
}

namespace {

using Response = LoopbackHttpServer::Response;
constexpr const char* POWERUP_POP_UPS_PURCHASE = "api/v3/shop/powerups/purchase";

Value saleOffer() {
    return Value::object({{"amount", 3}, {"nextTime", 1}, {"price", 100}, {"oldPrice", 150}, {"productId", "refill.3"}});
}

// The refill popups over the real screen manager and shop controller, against the loopback
// server, for a signed-in player with 500 coins.
class PowerupPopUpsTest : public ShopFixture {
protected:
    // The session comes first because the user whose cash is set belongs to it. The 500 coins
    // cover the offer's price of 100.
    PowerupPopUpsTest() {
        startSession();
        session->currentUser()->setCash(500);
        popups.popup("OtherPopUp");
    }
    // Gives null when another kind of popup, or none, is on top, so callers assert the result
    // before using it.
    template <class P>
    std::shared_ptr<P> current() const {
        return std::dynamic_pointer_cast<P>(manager->getCurrentPopUp());
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static std::string textOf(const std::shared_ptr<PowerupOfferPopUp>& popup, const std::string& path) {
        auto field = popup->clip()->getDescendantAs<TextField>(path);
        return field ? field->text() : std::string("<none>");
    }
    // Looks for the purchase path anywhere in the request's path, so a prefix or a query around it
    // does not hide a purchase from the count.
    int purchases() const {
        int n = 0;
        for (const auto& request : server.requests()) n += request.path.find(POWERUP_POP_UPS_PURCHASE) != std::string::npos;
        return n;
    }
    void frames() { loop().advance(1000); }

    PopupStandIns popups;
    PowerupPackController offers;
};

TEST_F(PowerupPopUpsTest, BothPopupsShowTheirOffer) {
    // The free popup gets a ready PowerupOffer wrapped in a Value and the sale popup below a plain
    // object; both forms are accepted.
    FuturePtr shown = manager->showFreePowerUpsPopup(Value(std::make_shared<PowerupOffer>(saleOffer())));
    auto free = current<FreePowerUpsPopUp>();
    ASSERT_TRUE(free);
    // The expected texts here are translation keys, not the English wording.
    EXPECT_EQ(textOf(free, "title"), "POWERUP_REFILL");
    EXPECT_EQ(textOf(free, "amount"), "POWERUP_REFILL_NUM");
    EXPECT_EQ(textOf(free, "button.text"), "LEAGUE_POPUP_COLLECT");
    manager->showPowerUpSalePopup(saleOffer());
    auto sale = current<PowerupPackPopUp>();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->offer()->productId, "refill.3");
    EXPECT_EQ(textOf(sale, "title"), "POWERUP_SALE");
    EXPECT_EQ(textOf(sale, "button.priceTextOld"), "150");
    EXPECT_EQ(textOf(sale, "button.priceTextNew"), "100");
    EXPECT_EQ(textOf(sale, "oneTimeOnly"), "ONE_TIME_ONLY_OFFER");
    EXPECT_EQ(textOf(sale, "savings.off"), "OFF_DISCOUNT");
    // The first was taken away by the second: it did not give the refill, and is done with.
    EXPECT_TRUE(shown->isComplete());
    EXPECT_EQ(free->finished()->result()->getLeft().toText(), "user canceled");
}

// Closing by the overlay is a normal end for the show future, which succeeds, while finished fails
// with "user canceled". No purchase may reach the server.
TEST_F(PowerupPopUpsTest, TheOverlayClosesThePopupWithoutTheRefill) {
    FuturePtr shown = manager->showFreePowerUpsPopup(saleOffer());
    auto popup = current<FreePowerUpsPopUp>();
    frames();
    tap(manager->getOverlay());
    frames();
    EXPECT_TRUE(shown->isSuccess());
    EXPECT_EQ(popup->finished()->result()->getLeft().toText(), "user canceled");
    EXPECT_EQ(purchases(), 0);
}

TEST_F(PowerupPopUpsTest, ABoughtRefillCompletesBothFuturesWithTheRewardSound) {
    server.respond(POWERUP_POP_UPS_PURCHASE, Response::ok(R"({"cash":400,"powerup":6})"));
    // Gives the controller an offer to lose; without it, the check for an empty pack after the
    // purchase would prove nothing.
    offers.updatePack(saleOffer());
    FuturePtr shown = manager->showPowerUpSalePopup(saleOffer());
    auto popup = current<PowerupPackPopUp>();
    frames();
    tap(popup->clip()->getChildByName("button"));
    // The second tap comes while the first purchase is under way and must not start another, hence
    // the single purchase counted below.
    tap(popup->clip()->getChildByName("button"));
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    // The future is kept and the test's own reference to the popup dropped, so the purchase has to
    // complete without the test holding the popup.
    FuturePtr finished = popup->finished();
    popup.reset();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return finished->isComplete(); }));
    settle();
    EXPECT_TRUE(finished->isSuccess());
    EXPECT_TRUE(shown->isSuccess());
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    EXPECT_EQ(purchases(), 1);
    // Both balances match the reply: cash 400, which is also 500 less the price of 100, and 6
    // power-ups.
    EXPECT_EQ(session->currentUser()->cash(), 400);
    EXPECT_EQ(session->currentUser()->powerups(), 6);
    // The reply carries no new offer.
    EXPECT_FALSE(offers.getCurrentPack());
    EXPECT_EQ(sounds.played.back(), "DailyBonusWinItem");
}

TEST_F(PowerupPopUpsTest, AFailedPurchaseStillCompletesTheShowFuture) {
    // The refusal arrives as an ordinary OK response with an error in its body. Its code has to
    // reach the finished future unchanged.
    server.respond(POWERUP_POP_UPS_PURCHASE, Response::ok(R"({"error":"NotEnoughtCash"})"));
    FuturePtr shown = manager->showFreePowerUpsPopup(saleOffer());
    auto popup = current<FreePowerUpsPopUp>();
    frames();
    tap(popup->clip()->getChildByName("button"));
    FuturePtr finished = popup->finished();
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return finished->isComplete(); }));
    settle();
    EXPECT_EQ(finished->result()->getLeft().toText(), "NotEnoughtCash");
    EXPECT_TRUE(shown->isSuccess());
    ASSERT_FALSE(host.calls.empty());
    // A result of 0 from rfind at position 0 means the call begins with "errorPopup:"; what
    // follows is left open.
    EXPECT_EQ(host.calls.back().rfind("errorPopup:", 0), 0u) << host.calls.back();
}

}  // namespace
}  // namespace qx::test
