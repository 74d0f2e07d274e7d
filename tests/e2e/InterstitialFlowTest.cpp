#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "app/Game.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "e2e/LocalServerFixture.h"
#include "interstitials/InterstitialController.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/InterstitialsDefinition.h"
#include "pvp/QuizController.h"
#include "pvp/TipShuffleInterstitial.h"
#include "server/SessionController.h"
#include "ui/UIUtils.h"
#include "ui/navigation/InterstitialScreen.h"
#include "platform/display/Stage.h"

namespace qx::test {
namespace {

// The slot between games against the local server: the rotation comes with the client
// configuration, the configured interstitial shows at its count, and closing it lets the
// waiting flow go on.
class InterstitialFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        // Every second slot shows the shuffle tip; the player has used the VIP trial, so no
        // upsell takes the slot.
        editServerState([this](localserver::Json& state) {
            state["interstitials"] = localserver::Json::array(
                {localserver::Json{{"id", "tipShuffle"}, {"period", 2}, {"periodVip", 2}, {"priority", 1}}});
            state["players"][userId]["vip"] = localserver::Json{{"isActive", false}, {"canUseTrial", false}};
        });
        // Only the configured interstitials count in the history.
        endTheSale();
    }
    // One slot as a game flow runs it: waits for the close, then goes home (the home screen
    // drops the flow's listeners).
    bool slot() {
        closedBefore = closed;
        QuizController::instance()->userHasClosedInterstitial.add(
            [this] {
                ++closed;
                Game::current()->showMainScreen();
            },
            life);
        return InterstitialController::instance()->showInterstitial();
    }

    std::string userId;
    int closed = 0;
    int closedBefore = 0;
    Lifetime life;
};

TEST_F(InterstitialFlowTest, TheConfiguredInterstitialShowsAtItsCountAndClosingItGoesOn) {
    // The app links the whole game; this binary keeps the table's entry step and the tip's
    // screen by using them.
    ASSERT_EQ(InterstitialsDefinition::getInterstitials().size(), 34u);
    ASSERT_NE(typeid(TipShuffleInterstitial).name(), nullptr);
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
    InterstitialManager* rotation = InterstitialManager::instance();
    ASSERT_TRUE(rotation);
    ASSERT_TRUE(rotation->getFrontendInterstitialById("tipShuffle")) << "the table from the app's entry";
    ASSERT_TRUE(until([&] { return rotation->getInterstitials() && !rotation->getInterstitials()->empty(); }))
        << "the client configuration's entries";
    ASSERT_TRUE(until([] { return SessionController::instance().processedUserData; }));

    // The seed is 0: the first slot is empty and the flow goes on at once.
    EXPECT_FALSE(slot());
    EXPECT_EQ(closed, closedBefore + 1);
    EXPECT_EQ(currentScreenName(), "HomeScreen");

    ASSERT_TRUE(slot());
    ASSERT_TRUE(until([&] { return currentScreenName() == "TipShuffleInterstitial"; })) << currentScreenName();
    EXPECT_EQ(closed, closedBefore) << "the flow waits for the close";
    EXPECT_EQ(UIUtils::stage()->color(), InterstitialScreen::STAGE_COLOR);
    ASSERT_TRUE(tap("closeButton"));
    EXPECT_EQ(closed, closedBefore + 1);
    ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
    EXPECT_NE(UIUtils::stage()->color(), InterstitialScreen::STAGE_COLOR) << "the colour of before";

    // The display reaches the player's flags on the server and the device's history.
    ASSERT_TRUE(until([&] {
        const auto& flags = serverState()["players"][userId]["flags"];
        return flags.contains("numInterestitialTimesDisplayedtipShuffle");
    }, 120000));
    EXPECT_EQ(serverState()["players"][userId]["flags"]["numInterestitialTimesDisplayedtipShuffle"], 1);
    const Value history = NativeServiceRegistry::instance()->storage()->loadObject(InterstitialManager::STORAGE_KEY);
    EXPECT_EQ(history.get("count").toInt(), 2);
    EXPECT_EQ(history.get("tipShuffle").get("lastDisplay").toInt(), 2);
    EXPECT_TRUE(history.get("tipShuffle").get("lastTimestamp").isNumber());

    // The next slot is empty again.
    EXPECT_FALSE(slot());
    EXPECT_EQ(closed, closedBefore + 1);
}

}  // namespace
}  // namespace qx::test
