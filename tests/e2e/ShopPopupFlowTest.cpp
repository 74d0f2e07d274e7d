#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/TextField.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/screen/QuizScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/currency/PowerUpShopPopUp.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "ui/CashAmountUIManager.h"

namespace qx::test {
namespace {

// The power-up popup of a round in the app against the local server: opened by the round's
// power-up button when the player has none, a pack bought there.
class ShopPopupFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        me = createPlayer("ann@example.com");
        editServerState([&](localserver::Json& state) {
            state["players"][me.id]["powerups"] = 0;
            state["players"][me.id]["cash"] = 1000;
        });
    }

    Player me;
};

TEST_F(ShopPopupFlowTest, APowerUpPackBoughtInTheRoundsPopupRaisesTheRoundsCountAndTakesItsCoins) {
    const localserver::Json opened = call(me, "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    standIns().screen("ResultScreen");
    standIns().screen("NewChallengeDetailsScreen");
    SongPlayerManager::install(songs.get());
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    ASSERT_EQ(user->powerups(), 0);

    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) << stateName();
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_TRUE(driver->screen && driver->screen->powerUpButton);
    ASSERT_TRUE(until([&] { return !driver->displayed.empty(); })) << "the clips come from the local server";
    run(600);
    auto shown = driver->screen->powerUpButton->getDescendantAs<TextField>("powerUpAmount");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "0");

    // No power-ups: the button opens the power-up popup, which gets the server's packs, at the
    // prices of the server's sale (its sale button).
    driver->screen->powerUpButton->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    std::shared_ptr<PowerUpShopPopUp> popup;
    ASSERT_TRUE(until([&] {
        popup = std::dynamic_pointer_cast<PowerUpShopPopUp>(currentScreenManager()->getCurrentPopUp());
        return popup && popup->scrollableContent() && popup->view()->getChildByName("purchaseButtonSale")->visible();
    }));
    run(600);
    const Value pack = OffersProxy::instance().getPowerupsList()[0];
    const int amount = static_cast<int>(pack["amount"].toInt());
    const int price = static_cast<int>(pack["price"].toInt());
    EXPECT_EQ(textOf(popup->view(), "purchaseButtonSale.newPrice"), std::to_string(price));
    ASSERT_GT(amount, 1);
    const int coinsBefore = user->cash();
    ASSERT_EQ(CashAmountUIManager::cashAmount(), coinsBefore);
    auto coinLine = popup->view()->getDescendantAs<TextField>("coinAmount");
    ASSERT_TRUE(coinLine);
    EXPECT_EQ(coinLine->text(), std::to_string(coinsBefore));
    popup->view()->getChildByName("purchaseButtonSale")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return answered("api/v3/shop/powerups/purchase") == 1; }));

    // The popup goes, the round spends one of the new power-ups and shows the rest.
    ASSERT_TRUE(until([&] { return answered("api/v3/me/powerup/use") == 1; }));
    run(500);
    EXPECT_EQ(currentScreenManager()->getCurrentPopUp(), nullptr);
    EXPECT_EQ(user->powerups(), amount - 1);
    EXPECT_EQ(serverState()["players"][me.id]["powerups"].get<int>(), amount - 1);
    EXPECT_EQ(shown->text(), std::to_string(amount - 1));
    // The coins it cost are gone, on the server and in every coin header.
    EXPECT_EQ(serverState()["players"][me.id]["cash"].get<int>(), coinsBefore - price);
    EXPECT_EQ(user->cash(), coinsBefore - price);
    EXPECT_EQ(CashAmountUIManager::cashAmount(), coinsBefore - price);
}

}  // namespace
}  // namespace qx::test
