#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "interstitials/InterstitialController.h"
#include "pvp/QuizController.h"
#include "server/SessionController.h"
#include "shop/vip/ShopVipScreen.h"
#include "shop/vip/VipTrialOfferInterstitial.h"
#include "shop/vip/VipVsDeleteGamesInterstitial.h"

namespace qx::test {
namespace {

// The VIP upsells against the local server: the trial offer and the VIP choice at the game
// limit each lead to the VIP tab with the server's offers, and their displays reach the
// player's flags on the server.
class VipUpsellFlowTest : public LocalServerFixture {
protected:
    void SetUp() override { userId = createAccount(); }
    // The VIP tab once its offers arrived from the server.
    std::shared_ptr<ShopVipScreen> vipTab() {
        std::shared_ptr<ShopVipScreen> tab;
        until([&] {
            tab = current<ShopVipScreen>();
            return tab != nullptr;
        }, 10000);
        run(1000);
        return tab;
    }
    bool flagOnServer(const std::string& name) {
        return until([&] { return serverState()["players"][userId]["flags"].contains(name); }, 120000);
    }

    std::string userId;
};

TEST_F(VipUpsellFlowTest, TheTrialOfferAndTheGameLimitChoiceLeadToTheVipTab) {
    ASSERT_NE(typeid(VipTrialOfferInterstitial).name(), typeid(VipVsDeleteGamesInterstitial).name());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(until([] { return SessionController::instance().processedUserData; }));

    // The trial offer after the first game: its buttons after 2 s, then the tab without tabs.
    InterstitialController::instance()->showVIPTrialOfferInterstitial();
    ASSERT_TRUE(until([&] { return current<VipTrialOfferInterstitial>() != nullptr; })) << currentScreenName();
    run(2500);
    ASSERT_TRUE(tap("content.tryVipButton"));
    auto tab = vipTab();
    ASSERT_TRUE(tab) << currentScreenName();
    EXPECT_EQ(tab->source(), "ftue vip offer interstitial");
    EXPECT_TRUE(flagOnServer("numInterestitialTimesDisplayedvipTrialOffer"));

    // The game limit: the VIP card completes the opener's future before the tab opens.
    currentScreenManager()->showPlayScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    int flowWentOn = 0;
    Lifetime life;
    QuizController::instance()->userHasClosedInterstitial.add([&] { ++flowWentOn; }, life);
    FuturePtr choice = InterstitialController::instance()->showVipVsDeleteGamesInterstitial();
    ASSERT_TRUE(until([&] { return current<VipVsDeleteGamesInterstitial>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("survey.vipButton"));
    tab = vipTab();
    ASSERT_TRUE(tab) << currentScreenName();
    EXPECT_TRUE(choice->isSuccess());
    EXPECT_EQ(tab->source(), "vipVsDeleteGames");
    EXPECT_EQ(flowWentOn, 0) << "the VIP choice does not let the game flow go on";
    EXPECT_TRUE(flagOnServer("numInterestitialTimesDisplayedvipVsDeleteGames"));
    EXPECT_EQ(serverState()["players"][userId]["flags"]["gamesWithNoVIPInterstitial"], 0);
}

}  // namespace
}  // namespace qx::test
