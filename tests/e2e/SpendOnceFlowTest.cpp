/*
 * Repeats a press or a play while the first is still under way, for a power-up pack, a video
 * reward and a race entry, and checks that only one request reaches the server. Each test starts
 * from a player with known balances, set on the server before the app signs in. After the action
 * it runs on for a while, so that a late second request would still be counted, and then compares
 * the server's balances with the app's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "interstitials/ads/VideoRewardService.h"
#include "platform/display/MouseEvent.h"
#include "playlists/JoinRacePopup.h"
#include "playlists/PlaylistInfoScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/PowerUpShopPopUp.h"
#include "shop/currency/ShopPowerupsScreen.h"
#include "support/FakePartyManager.h"
#include "support/FakeVideoRewardManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* SPEND_ONCE_PURCHASE = "api/v3/shop/powerups/purchase";
constexpr const char* SPEND_ONCE_RERELEASE = "103";

// Money and rewards against the local server: a second press while a purchase or a reward is
// under way pays or grants nothing more, and the balances are the server's.
class SpendOnceFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        me = createPlayer("una@example.com");
        // Starting from zero power-ups makes the count after one purchase equal to the pack's
        // amount.
        editServerState([&](localserver::Json& state) {
            state["players"][me.id]["powerups"] = 0;
            state["players"][me.id]["cash"] = 1000;
        });
    }
    std::shared_ptr<User> user() const { return SessionProxy::instance().currentUser(); }
    // Both counts are read from the server's state at each call, so they can be compared with what
    // the app believes.
    int serverCoins() const { return serverState()["players"][me.id]["cash"].get<int>(); }
    int serverPowerups() const { return serverState()["players"][me.id]["powerups"].get<int>(); }
    // Runs until the purchases sent were answered and a while after, so that a second one
    // would have reached the server.
    void settlePurchases() {
        // At least one and not exactly one: the wait then also ends if two were answered, and the
        // caller's own check reports the surplus.
        ASSERT_TRUE(until([&] { return answered(SPEND_ONCE_PURCHASE) >= 1; })) << heard();
        run(3000);
    }

    Player me;
};

TEST_F(SpendOnceFlowTest, TwoPressesOnThePowerUpPopupsBuyButtonBuyOnePack) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn("una@example.com"));
    currentScreenManager()->showBuyPowerUpsPopUp();
    std::shared_ptr<PowerUpShopPopUp> shown;
    // The assignment inside the condition keeps the popup for the steps below once the wait
    // succeeds.
    ASSERT_TRUE(until([&] { return (shown = popup<PowerUpShopPopUp>()) && shown->scrollableContent(); }));
    // The server's sale runs: the packs are at their sale prices, bought with the sale button.
    const DisplayObjectPtr buy = shown->view()->getChildByName("purchaseButtonSale");
    ASSERT_TRUE(until([&] { return buy->visible(); })) << "the server's packs";
    run(600);
    const Value pack = OffersProxy::instance().getPowerupsList()[0];
    const int price = static_cast<int>(pack["price"].toInt());
    const int amount = static_cast<int>(pack["amount"].toInt());
    // Read before the presses, as the base for the balances below.
    const int coins = serverCoins();

    // Two pointer presses at the button's centre, then a click event of its own.
    click(buy);
    click(buy);
    buy->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(settlePurchases());
    EXPECT_EQ(asked(SPEND_ONCE_PURCHASE), 1) << heard();
    // With 1000 coins and a price of 90, one purchase leaves 910, while a second would leave 820.
    EXPECT_EQ(serverCoins(), coins - price);
    EXPECT_EQ(serverPowerups(), amount);
    EXPECT_EQ(user()->cash(), coins - price);
    EXPECT_EQ(user()->powerups(), amount);
}

TEST_F(SpendOnceFlowTest, TwoTapsOnAPackOfThePowerUpTabBuyOnePack) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn("una@example.com"));
    // The offers must be in before the tab is opened and the first pack's price is read below.
    ASSERT_TRUE(until([] { return !OffersProxy::instance().getPowerupsList().empty(); }));
    ShopController::instance()->openPowerupShop("home");
    std::shared_ptr<ShopPowerupsScreen> tab;
    // An empty list would leave no first row to press, so the rows are awaited as well as the
    // screen.
    ASSERT_TRUE(until([&] { return (tab = current<ShopPowerupsScreen>()) && tab->list() && !tab->list()->powerUpItems().empty(); }))
        << currentScreenName();
    run(1000);
    // At the server's sale price, as the row shows it.
    const int price = static_cast<int>(OffersProxy::instance().getPowerupsList()[0]["price"].toInt());
    const int coins = serverCoins();
    const DisplayObjectPtr buy = tab->list()->powerUpItems()[0]->getChildByName("purchaseButtonSale");
    buy->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Nothing runs between the two events, so the second arrives before the answer to the first
    // can be handled.
    buy->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(settlePurchases());
    EXPECT_EQ(asked(SPEND_ONCE_PURCHASE), 1) << heard();
    EXPECT_EQ(serverCoins(), coins - price);
    EXPECT_EQ(user()->cash(), coins - price);
}

TEST_F(SpendOnceFlowTest, ASecondVideoPlayWhileTheFirstRunsJoinsItAndOneTicketIsClaimed) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn("una@example.com"));
    FakePartyManager party;  // past the new-to-parties rounds
    party.roundsPlayed = 5;
    auto videos = std::make_shared<FakeVideoRewardManager>();
    videos->fill = true;
    VideoRewardService service(videos);
    // No time is left until the next video, so the service offers one at once, which the state
    // check confirms.
    service.updateFromServer(Value::object({{"timeToNextVideoAd", Value(0)}, {"intervalBetweenVideoAds", Value(1800)}}));
    ASSERT_EQ(service.state(), VideoRewardServiceState::VIDEO_AVAILABLE);
    // The default of 0 covers a player whose state has no ticket entry yet.
    const int tickets = serverState()["players"][me.id].value("tickets", 0);

    const FuturePtr first = service.playVideo(false);
    // The first play is still open here, because the test itself completes the fake's result
    // further down. Both futures must then settle, though the fake was asked to play just once.
    const FuturePtr second = service.playVideo(false);
    EXPECT_EQ(videos->plays, 1) << "the video is shown once";
    ASSERT_TRUE(videos->playResult);
    videos->playResult->complete();
    ASSERT_TRUE(until([&] { return first->isComplete() && second->isComplete(); })) << "every play settles";
    EXPECT_TRUE(first->isSuccess());
    EXPECT_TRUE(second->isSuccess());
    run(2000);
    // Two claims would show here as 2 and in the balance as two tickets more.
    EXPECT_EQ(asked(VideoRewardService::CLAIM_PATH), 1);
    EXPECT_EQ(serverState()["players"][me.id].value("tickets", 0), tickets + 1);
    EXPECT_EQ(user()->tickets(), tickets + 1);
}

TEST_F(SpendOnceFlowTest, TheRaceEntryLeavesTheServersPowerUpCountAndIsPaidOnce) {
    // These calls go straight to the server before the app starts, so the app signs in with the
    // bought power-ups already counted.
    call(me, "api/v3/shop/powerups/list", {});
    call(me, "api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.10"}});
    const int held = serverPowerups();
    ASSERT_GE(held, PlaylistInfoScreen::JOIN_COST);
    ASSERT_NO_FATAL_FAILURE(startSignedIn("una@example.com"));
    ASSERT_TRUE(until([&] { return user() && user()->powerups() == held; }));
    // Bought meanwhile on another device: the server holds more than the app knows.
    call(me, "api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
    const int onServer = serverPowerups();
    ASSERT_GT(onServer, held);
    // Confirms that the app still has the old count; without this gap the last check could not
    // tell the server's count from one the app worked out itself.
    ASSERT_EQ(user()->powerups(), held);

    // The playlist is looked up by id in the catalogue, so the catalogue has to be loaded first.
    FuturePtr loaded = MusicShopController::instance().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(until([&] { return loaded->isComplete(); }));
    PlaylistPtr playlist = MusicShopController::instance().getPlaylistByIdIncludeHidden(SPEND_ONCE_RERELEASE);
    ASSERT_TRUE(playlist && playlist->reReleaseStarted());
    // The XP and the flag are set on the app's own objects before the screen opens, so that it is
    // built with them and can offer the join button.
    user()->getUserPlaylistInfo(SPEND_ONCE_RERELEASE, true)->updateXp(300);
    playlist->changeProperty("_hasJoinedMasteryRace", Value(false));
    ShopController::instance()->showPlaylistInfo(SPEND_ONCE_RERELEASE, "shop");
    std::shared_ptr<PlaylistInfoScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<PlaylistInfoScreen>();
        return screen && screen->genre() && screen->rankBlock(0);
    }));
    auto join = screen->pageView(0)->getDescendant("joinButton");
    ASSERT_TRUE(join && join->visible());

    // The entry confirmed, then the join button tapped again while it is answered.
    click(join);
    std::shared_ptr<JoinRacePopup> confirm;
    ASSERT_TRUE(until([&] { return (confirm = popup<JoinRacePopup>()) && confirm->clip(); }));
    click(confirm->clip()->getChildByName("yesButton"));
    // Tapped straight after the confirmation, without waiting for the server to answer the entry.
    click(join);
    run(1000);
    // A second popup may or may not open. If one does, it is confirmed too, so that a second entry
    // is really attempted.
    if (auto again = popup<JoinRacePopup>(); again && again->clip()) click(again->clip()->getChildByName("yesButton"));
    ASSERT_TRUE(until([&] { return answered("api/v3/playlist/mastery/reset") == 1; })) << heard();
    run(2000);
    EXPECT_EQ(asked("api/v3/playlist/mastery/reset"), 1) << heard();
    // If the app knew of 10 power-ups, the server held 13 and the entry cost 5, both must end at
    // 8; an app that subtracted from its own count would show 5.
    EXPECT_EQ(serverPowerups(), onServer - PlaylistInfoScreen::JOIN_COST);
    EXPECT_EQ(user()->powerups(), serverPowerups()) << "the server's count after the entry";
}

}  // namespace
}  // namespace qx::test
