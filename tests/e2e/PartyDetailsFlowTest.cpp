/*
 * Checks a limited party's details screen and the purchase of a party pack, from the tap on the
 * buy button to the balances on client and server. SetUp seeds the server state, installs the
 * scripted store and signs in; openPackAndBuy then leads to a purchase that the tests let finish
 * or cut off. The store belongs to the fixture and so outlives a restart of the app, which is how
 * an unfinished payment meets the next start. The server's list of store transactions tells how
 * often a pack was credited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "party/badges/PartyPackBanner.h"
#include "party/badges/PartyPackInterstitialScreen.h"
#include "party/badges/PartyPackThankYouPopUp.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/display/MouseEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "ui/UIUtils.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx::test {
namespace {

// The store's product, the seeded offer and the replayed transactions must all carry this same id
// to be matched.
constexpr const char* PACK = "party.pack.tickets";

// A signed-in player past the beginner's levels who entered a limited party of three rounds (one played, second place) and
// is offered a party pack of 20 tickets and 10 power-ups; the store is the scripted one.
class PartyDetailsFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        // The test binary links only what it names: the classes these screens make by name.
        (void)PartyPackBanner::clipNameFor("");
        (void)PartyPackThankYouPopUp::textFor(PartyPackOffer());
        // The store and the server state are both set up before startApp, so the start already
        // finds the product, the party and the offer.
        store = std::make_shared<FakeInAppPurchaseBridge>();
        store->products = {InAppProduct{PACK, "$1.99", 1.99, "USD", "$", ""}};
        inAppPurchase = store;
        userId = createAccount();
        // Times are taken from the server's clock: the party began an hour ago, ends in two hours
        // and completes 300 seconds after that, so it is running during the test.
        const auto now = static_cast<std::int64_t>(serverClock.nowSeconds());
        editServerState([&](localserver::Json& state) {
            state["parties"]["limited"] = {{"startTime", now - 3600}, {"endTime", now + 7200}, {"completeTime", now + 7500},
                                           {"name", "Limited Party"}, {"badgeId", "pop"}, {"ticketCost", 1}, {"maxRounds", 3},
                                           {"rewards", localserver::Json::array({{{"fromRank", 1}, {"toRank", 1}, {"coins", 500}},
                                                                                 {{"fromRank", 2}, {"toRank", 5}, {"coins", 200}}})}};
            // Keyed by the same id as the party above. Rank 2, score 1500 and one round played are
            // what the details screen is expected to show.
            state["players"][userId]["party"]["events"]["limited"] = {{"myRank", 2}, {"myScore", 1500}, {"roundsPlayed", 1},
                                                                      {"paid", true}};
            // Past the party beginner's levels: offers are shown.
            state["players"][userId]["party"]["experience"] = {{"level", 8}, {"levelProgress", 0}, {"nextLevelXP", 200},
                                                               {"nextLevelReward", {{"coins", 100}}}};
            // The starting balances behind the later numbers: 4 + 20 = 24 tickets and 1 + 10 = 11
            // power-ups.
            state["players"][userId]["tickets"] = 4;
            state["players"][userId]["powerups"] = 1;
            state["partyPackOffers"][userId] = {{"productId", PACK}, {"globalId", "party.pack.starter"},
                                                {"title", "PARTY_PACK_TITLE"}, {"price", 1.99},
                                                {"offerExpiration", now + 7200},
                                                {"items", {{"tickets", 20}, {"powerUps", 10}}}};
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"})
            SessionProxy::instance().currentUser()->setFlag(flag, true);
        // limited() gives null until the party has come from the server, and the tests pass its
        // result straight on.
        ASSERT_TRUE(until([] { return Vono::store().getModel<Party>("limited") != nullptr; }));
    }
    // The player signs in again when the start shows the welcome screen.
    void signInAgainIfAsked() {
        if (currentScreenName() == "WelcomeScreen") signInByEmail();
    }
    static PartyPtr limited() { return Vono::store().getModel<Party>("limited"); }
    static std::shared_ptr<User> user() { return SessionProxy::instance().currentUser(); }
    const localserver::Json& serverPlayer() const { return serverState()["players"][userId]; }
    // Counts the player's recorded transactions. A missing section or a player without an entry is
    // 0, so this can be asked before the first purchase.
    int credited() const {
        const auto& state = serverState();
        if (!state.contains("storeTransactions")) return 0;
        const auto& all = state["storeTransactions"];
        return all.contains(userId) ? static_cast<int>(all[userId].size()) : 0;
    }
    // Opens the pack screen from the party service's offer and taps its buy button.
    std::shared_ptr<PartyPackInterstitialScreen> openPackAndBuy() {
        PartyService* service = PartyService::installed();
        if (!service) return nullptr;
        FuturePtr loaded = service->getParties();
        // A finished load is not enough: the offer must be there too, as it is handed to the
        // screen next.
        if (!until([&] { return loaded->isComplete() && service->getCurrentOffer(); })) return nullptr;
        currentScreenManager()->showPartyPackInterstitial(Value(service->getCurrentOffer()), Value("party details"), true);
        std::shared_ptr<PartyPackInterstitialScreen> pack;
        if (!until([&] { return (pack = current<PartyPackInterstitialScreen>()) != nullptr; })) return nullptr;
        run(500);
        auto keep = pack->offerClip() ? pack->offerClip()->getDescendant("keepButton") : nullptr;
        if (!keep) return nullptr;
        keep->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        return pack;
    }

    // Shared with the global bridge, so the tests can script answers and read what the app
    // finished.
    std::shared_ptr<FakeInAppPurchaseBridge> store;
    std::string userId;
};

TEST_F(PartyDetailsFlowTest, TheDetailsShowTheRankRowAndTheNextRoundOfTheFooter) {
    // Waits for the offer before the screen opens, because the banner checked at the end belongs
    // to it.
    ASSERT_TRUE(until([] { return PartyService::installed() && PartyService::installed()->getCurrentOffer(); }));
    PartyManager::showPartyDetails(limited());
    std::shared_ptr<PartyDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<PartyDetailsScreen>()) != nullptr; }));
    run(1500);
    auto rank = details->scrollContainer()->getDescendant("scrollContent.rankSprite");
    ASSERT_TRUE(rank && rank->visible());
    EXPECT_EQ(textOf(rank, "nameText"), "Me");
    EXPECT_EQ(textOf(rank, "rankText"), "2nd");
    EXPECT_EQ(textOf(rank, "scoreText"), "1,500");
    EXPECT_EQ(details->footer()->currentFrameLabel(), "playingRounds");
    // One of three rounds is played, so the next is the second: 2/3.
    EXPECT_NE(textOf(details->footer(), "playButton.playText").find("2/3"), std::string::npos);
    ASSERT_TRUE(until([&] { return details->packBanner() != nullptr; }, 5000)) << "the running offer's banner";
    // The banner shows between the band and the rank row.
    run(500);
    // Both bounds are taken in the stage's coordinates. The header height is multiplied by the
    // width scale to be comparable with them, and the 1 on either side allows for rounding.
    const Rectangle banner = details->packBanner()->clip()->getBounds(stage.get());
    const double bandBottom = PartyDetailsScreen::getHeaderHeight(*limited()) * UIUtils::widthScaleRatio;
    EXPECT_GE(banner.y, bandBottom - 1);
    EXPECT_LE(banner.y + banner.height, rank->getBounds(stage.get()).y + 1);
}

TEST_F(PartyDetailsFlowTest, ABoughtPackLeavesTheNewBalancesInThePartyHeader) {
    auto pack = openPackAndBuy();
    ASSERT_TRUE(pack);
    FuturePtr finished = pack->finished();
    // Waits for both ends: the server has credited the pack and the app has told the store that
    // the transaction is finished.
    const bool ok = until([&] { return credited() == 1 && !store->finished.empty(); }, 120000);
    ASSERT_TRUE(ok);
    // The fly-in and the count-up, then the thank-you popup, whose closing completes finished.
    const auto thanks = [] {
        return std::dynamic_pointer_cast<OneButtonPopup>(currentScreenManager()->getCurrentPopUp());
    };
    // Either outcome ends the wait; the popup is then asserted below, so a purchase that completed
    // without it still fails the test.
    ASSERT_TRUE(until([&] { return finished->isComplete() || thanks(); }, 10000));
    // Read while the popup is still open, so the header must have counted up by then: 4 + 20 and 1
    // + 10.
    EXPECT_EQ(textOf(pack->header(), "ticketCounter.numTicketsText"), "24");
    EXPECT_EQ(textOf(pack->header(), "powerUpCounter.numPowerupsText"), "11");
    auto popup = thanks();
    ASSERT_TRUE(popup && popup->clip()) << "the thank-you popup";
    popup->clip()->getChildByName("button")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return finished->isComplete(); }));
    EXPECT_TRUE(finished->isSuccess());
    EXPECT_EQ(user()->tickets(), 24);
    EXPECT_EQ(user()->powerups(), 11);
    // The server must agree with the client's user, otherwise the balance would be only a local
    // sum.
    EXPECT_EQ(serverPlayer()["tickets"], 24);
    EXPECT_FALSE(PartyService::installed()->getCurrentOffer()) << "a bought offer is gone";
    // Exactly one entry: the transaction was finished once.
    EXPECT_EQ(store->finished, std::vector<std::string>{"t1"});

    // A newly opened screen has to show the new balance as well, not just the header that counted
    // it up.
    PartyManager::showPartyDetails(limited());
    ASSERT_TRUE(until([&] { return current<PartyDetailsScreen>() != nullptr; }));
    run(1000);
    IPartyHeaderView* bar = current<PartyDetailsScreen>()->headerView();
    ASSERT_TRUE(bar);
    auto header = std::dynamic_pointer_cast<DisplayObjectContainer>(bar->clip());
    EXPECT_EQ(textOf(header, "ticketMeter.ticketCounter.numTicketsText"), "24");
}

TEST_F(PartyDetailsFlowTest, APurchaseCutOffBeforeItsConfirmationIsCreditedOnceAtTheNextStart) {
    // With this answer the store holds the purchase in pendingPurchases instead of completing it,
    // which gives the test a moment to cut it off.
    store->purchaseAnswer = "pending";
    auto pack = openPackAndBuy();
    ASSERT_TRUE(pack);
    ASSERT_EQ(store->pendingPurchases.size(), 1u);
    // The store's answer comes as the app is killed: the payment is the store's, unfinished,
    // and nothing reached the server.
    store->pendingPurchases.clear();
    // The payment now exists only in the store, under the transaction id t1 and with a receipt
    // made from the product id.
    store->unfinished.push_back({"t1", PACK, std::string("receipt-") + PACK});
    stopApp();
    EXPECT_EQ(credited(), 0);

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInAgainIfAsked());
    // The list empties when the app finishes the transaction, so this also shows that the start
    // picked it up without a tap.
    ASSERT_TRUE(until([&] { return store->unfinished.empty(); })) << "sent again and finished at the start";
    EXPECT_EQ(credited(), 1);
    EXPECT_EQ(serverPlayer()["tickets"], 24);
    EXPECT_EQ(serverPlayer()["powerups"], 11);
    EXPECT_EQ(store->finished, std::vector<std::string>{"t1"});

    // A replay of the same transaction is not credited again.
    store->unfinished.push_back({"t1", PACK, std::string("receipt-") + PACK});
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInAgainIfAsked());
    // The replay is still finished with the store, so it does not come back, but the balance stays
    // at 24 tickets; a second credit would make it 44.
    ASSERT_TRUE(until([&] { return store->unfinished.empty(); }));
    EXPECT_EQ(credited(), 1);
    EXPECT_EQ(serverPlayer()["tickets"], 24);
    EXPECT_EQ(serverPlayer()["powerups"], 11);
}

}  // namespace
}  // namespace qx::test
