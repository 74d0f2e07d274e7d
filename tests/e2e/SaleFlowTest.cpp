#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PowerupPackController.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* SALE_FLOW_EMAIL = "ann@example.com";
constexpr const char* SALE_FLOW_PASSWORD = "secret-tune";

// The timed sale and the power-up refill offer, the app against the local server.
class SaleFlowTest : public LocalServerFixture {
protected:
    // A player signed up on the server and signed in in the app; returns the player's id.
    std::string signIn() {
        const std::string id = createAccount(SALE_FLOW_EMAIL, SALE_FLOW_PASSWORD);
        EXPECT_TRUE(startApp());
        signInByEmail(SALE_FLOW_EMAIL, SALE_FLOW_PASSWORD);
        return id;
    }
};

TEST_F(SaleFlowTest, TheServersSaleTintsTheSalePricesAndItsRefillOfferIsBoughtFromItsPopup) {
    const std::string userId = signIn();
    PackSaleController* sales = PackSaleController::instance();
    PowerupPackController* refills = PowerupPackController::instance();
    ASSERT_TRUE(sales && refills) << "the game object makes both";
    // The sale greets the player on arrival: its interstitial replaces whatever is over home when
    // it comes, so the popup is opened only once it has been shown and closed.
    ASSERT_TRUE(arriveHome([&] {
        return sales->currentSale() && refills->getCurrentPack() && !sales->shouldDisplayInterstitial();
    })) << currentScreenName();

    // The running sale of the client configuration: the sale prices take its colour.
    EXPECT_TRUE(sales->hasSaleStarted());
    EXPECT_TRUE(sales->isPowerupSale() && sales->isCoinSale());
    EXPECT_EQ(sales->getSaleColorString(), "#FF8800");
    const ColorTransform tint = IPackSaleController::installed()->getSaleColor();
    EXPECT_EQ((std::vector<double>{tint.redOffset, tint.greenOffset, tint.blueOffset}), (std::vector<double>{113, 1, -134}));
    EXPECT_EQ(sales->getPercentageOffForPowerups(), 20);
    FuturePtr status = sales->fetchSaleSatus(sales->currentSale()->id().value_or(""));
    ASSERT_TRUE(until([&] { return status->isComplete(); }));
    EXPECT_TRUE(status->isSuccess());
    EXPECT_EQ(sales->getSalePurchasesLeftForPowerUps(), 3);

    // The refill offer of the refresh opens its popup; buying it takes its price in coins.
    const PowerupOfferPtr offer = refills->getCurrentPack();
    EXPECT_EQ(offer->productId, "powerups.refill.3");
    ScreenManager* screens = currentScreenManager();
    ASSERT_TRUE(screens);
    FuturePtr shown = screens->showPowerUpSalePopup(Value(offer));
    auto popup = std::dynamic_pointer_cast<PowerupPackPopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    run(1000);
    FuturePtr finished = popup->finished();
    popup->clip()->getChildByName("button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    popup.reset();
    ASSERT_TRUE(until([&] { return shown->isComplete(); }));
    EXPECT_TRUE(finished->isSuccess());
    EXPECT_FALSE(refills->getCurrentPack()) << "a bought refill is gone";
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    EXPECT_EQ(user->cash(), serverState()["players"][userId]["cash"].get<int>());
    EXPECT_EQ(serverState()["players"][userId]["cash"].get<int>(), 140);
    EXPECT_EQ(user->powerups(), 6);
    EXPECT_TRUE(serverState()["powerupOffers"][userId].is_null());
}

}  // namespace
}  // namespace qx::test
