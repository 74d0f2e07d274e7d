#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quiz/Genre.h"
#include "shop/PlaylistPurchaseManager.h"
#include "shop/ShopController.h"
#include "shop/ShopFixture.h"
#include "support/FakeFourthSlotRecoController.h"
#include "support/RecordingPopup.h"
#include "ui/navigation/ScreenCallback.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;
using Manager = IPlaylistPurchaseManager;

constexpr const char* PURCHASE = "api/v3/playlist/purchase";
constexpr const char* ACCEPTED = R"({"cash":50,"genreId":"p1","genreName":"Pop","freePlaylists":0})";

// The purchase manager over the real shop controller and screen manager, against the loopback
// server; player "42" has 200 coins.
class PlaylistPurchaseManagerTest : public ShopFixture {
protected:
    PlaylistPurchaseManagerTest() {
        popups.popup("BuyPlaylistConfirmationPopup");
        popups.popup("PlaylistBoughtPopup");
        startSession();
        session->currentUser()->setCash(200);
        // Both signals and the purchase result go into one list, so a test can check their order
        // against each other.
        PlaylistPurchaseManager::playlistPurchased().add(
            [this](const std::shared_ptr<Genre>& genre) { events.push_back("playlistPurchased:" + genre->getId()); });
        controller->playlistsUpdated.add([this] { events.push_back("playlistsUpdated"); });
    }
    // The price of 150 lies between the balances used here: 200 coins are enough and leave 50, 100
    // are not.
    static GenrePtr genre(int price = 150) {
        return Genre::createFromObject(Value::object({{"genreId", "p1"}, {"genreName", "Pop"}, {"price", price}}));
    }
    FuturePtr buy(const std::string& scenario = Manager::DEFAULT_PURCHASE_SCENARIO) {
        FuturePtr future = purchases.makePlaylistPurchaseWithFuture(genre(), "playlist info", scenario, "pickAPlaylist");
        // Adds the result's text to the same list as the signals, whether it is a success or a
        // failure.
        future->onResult([this](const Either& result) {
            events.push_back(result.isRight() ? result.getRight().toText() : result.getLeft().toText());
        });
        return future;
    }
    std::shared_ptr<RecordingPopup> popup(const std::string& name) const {
        // Looks at the current popup alone and gives null when it is of another kind, so a helper
        // cannot act on the wrong popup by mistake.
        auto shown = std::dynamic_pointer_cast<RecordingPopup>(manager->getCurrentPopUp());
        return shown && shown->className == name ? shown : nullptr;
    }
    // Says yes to the confirmation on display.
    void confirm() {
        auto confirmation = popup("BuyPlaylistConfirmationPopup");
        ASSERT_TRUE(confirmation);
        // The popup's second argument is the callback for yes and the third the one for no. A
        // failed ASSERT leaves this helper but not the test that called it.
        ScreenCallback::run(confirmation->arguments.at(1));
    }
    void decline() {
        auto confirmation = popup("BuyPlaylistConfirmationPopup");
        ASSERT_TRUE(confirmation);
        ScreenCallback::run(confirmation->arguments.at(2));
    }
    bool untilThankYou() {
        // The popup appears after a real network round trip, so events are processed until it
        // shows; the result tells a timeout from success.
        const bool shown = LoopbackHttpServer::processEventsUntil([&] { return popup("PlaylistBoughtPopup") != nullptr; });
        settle();
        return shown;
    }
    bool untilDone(const FuturePtr& future) {
        const bool done = LoopbackHttpServer::processEventsUntil([&] {
            // Completion can depend on the loop's timers as well as on the network, so each pass
            // moves the loop on by 10.
            loop().advance(10);
            return future->isComplete();
        });
        settle();
        return done;
    }

    PopupStandIns popups;
    FakeFourthSlotRecoController reco;
    PlaylistPurchaseManager purchases;
    Texts events;
};

TEST_F(PlaylistPurchaseManagerTest, AnAcceptedPurchaseSucceedsWhenTheThankYouPopupCloses) {
    server.respond(PURCHASE, Response::ok(ACCEPTED));
    FuturePtr bought = buy();
    confirm();
    ASSERT_TRUE(untilThankYou());
    EXPECT_EQ(host.calls, (Texts{"loadingScreen", "removeLoadingScreen"}));
    EXPECT_EQ(session->currentUser()->cash(), 50);
    // The coins are already taken and the playlist granted, yet the future stays open until the
    // thank-you popup is gone.
    EXPECT_FALSE(bought->isComplete());
    EXPECT_EQ(reco.calls, Texts{"FourthSlotRecoController.getNext:buy,p1"});
    // The thank-you popup closed through the overlay ends the purchase all the same.
    popup("PlaylistBoughtPopup")->close();
    // Closing is not enough by itself: the purchase ends on a later turn of the loop.
    loop().advance(100);
    ASSERT_TRUE(bought->isSuccess());
    // The catalogue signals come before the purchase signal, and the result comes last, so a
    // listener to the result finds the shop up to date.
    EXPECT_EQ(events, (Texts{"playlistsUpdated", "playlistsUpdated", "playlistPurchased:p1", "SUCCESS"}));
    EXPECT_FALSE(purchases.isPurchaseInProgress());
}

TEST_F(PlaylistPurchaseManagerTest, ASecondPurchaseIsRefusedAtOnceEvenFromTheFirstsSuccessListener) {
    server.respond(PURCHASE, Response::ok(ACCEPTED));
    FuturePtr first = buy();
    FuturePtr second = buy();
    ASSERT_TRUE(second->isFailure());
    // The refusal is there as soon as the call returns, and the first purchase goes on undisturbed
    // to its own success.
    EXPECT_EQ(second->result()->getLeft().toText(), Manager::PURCHASE_IN_PROGRESS);
    FuturePtr fromListener;
    // Success listeners run while the purchase still counts as in progress, so a purchase started
    // from one is refused. The manager is free once the listeners are done.
    first->onSuccess([&] { fromListener = buy(); });
    confirm();
    ASSERT_TRUE(untilThankYou());
    popup("PlaylistBoughtPopup")->close();
    loop().advance(100);
    ASSERT_TRUE(first->isSuccess());
    ASSERT_TRUE(fromListener);
    EXPECT_EQ(fromListener->result()->getLeft().toText(), Manager::PURCHASE_IN_PROGRESS);
    EXPECT_FALSE(purchases.isPurchaseInProgress());
}

TEST_F(PlaylistPurchaseManagerTest, OnlyTheDiscountScenarioAsksForTheTrialPrice) {
    server.respond(PURCHASE, Response::ok(ACCEPTED));
    for (const char* scenario : {Manager::TRIED_FOR_FREE_PURCHASE_SCENARIO, "playlistSuggestion"}) {
        SCOPED_TRACE(scenario);
        session->currentUser()->setCash(200);
        // The pass before has bought p1 and spent the coins, so each scenario starts again with
        // 200 coins and no owned playlists.
        session->currentUser()->updateWithObject(Value::object({{"genres", Value::object()}}), false);
        FuturePtr bought = buy(scenario);
        confirm();
        ASSERT_TRUE(untilThankYou());
        popup("PlaylistBoughtPopup")->close();
        loop().advance(100);
        ASSERT_TRUE(bought->isSuccess());
        // Requests of both passes pile up in the server, so the last one is the one for this
        // scenario.
        EXPECT_EQ(server.requestsTo(PURCHASE).back().hasField("purchaseWithTrialPrice"),
                  std::string(scenario) == Manager::TRIED_FOR_FREE_PURCHASE_SCENARIO);
    }
}

TEST_F(PlaylistPurchaseManagerTest, AVipPurchaseReportsNothingToTheRecommendation) {
    host.currentUserVip = true;
    server.respond(PURCHASE, Response::ok(ACCEPTED));
    // Same steps as the ordinary purchase; the VIP mark set above is what keeps the recommendation
    // calls empty.
    FuturePtr bought = buy();
    confirm();
    ASSERT_TRUE(untilThankYou());
    EXPECT_TRUE(reco.calls.empty());
}

TEST_F(PlaylistPurchaseManagerTest, EachWayOutEndsThePurchaseWithItsResultAndTheNextOneStarts) {
    // Declined: the popup still shown goes.
    FuturePtr declined = buy();
    decline();
    ASSERT_TRUE(declined->isFailure());
    EXPECT_EQ(declined->result()->getLeft().toText(), Manager::CANCELED);
    EXPECT_EQ(host.calls, Texts{"removePopup"});

    // Too few coins, and the coin shop popup closed by the overlay.
    session->currentUser()->setCash(100);
    FuturePtr shortOfCoins = buy();
    confirm();
    ASSERT_TRUE(RecordingShopPopupController::last->coinPopup);
    // Confirming with 100 coins for a price of 150 opens the coin shop instead of sending a
    // request. Closing it without coins gives its own result, distinct from a cancel.
    RecordingShopPopupController::last->coinPopup->close();
    loop().advance(100);
    ASSERT_TRUE(shortOfCoins->isFailure());
    EXPECT_EQ(shortOfCoins->result()->getLeft().toText(), Manager::NOT_ENOUGH_CASH);

    // The coin shop popup that got the coins goes on to the server without a second test.
    server.respond(PURCHASE, Response::ok(R"({"error":"NotEnoughtCash"})"));
    FuturePtr refused = buy();
    confirm();
    // Completes the coin purchase but leaves the balance at 100. The request goes out all the
    // same, which shows that the balance is not tested again and the server has the last word.
    RecordingShopPopupController::last->coinFuture->complete();
    ASSERT_TRUE(untilDone(refused));
    EXPECT_EQ(refused->result()->getLeft().toText(), Manager::PURCHASE_FAILED);
    // The server's reason picks the text of the error popup, while the future reports the general
    // failure.
    EXPECT_EQ(host.calls.back(), "errorPopup:PURCHASE_ERROR_POPUP_TITLE/PURCHASE_PLAYLIST_TOO_EXPENSIVE_POPUP_BODY");
    EXPECT_EQ(session->currentUser()->cash(), 100);

    // A transport failure: the overlay goes, "PURCHASE_FAILED".
    session->currentUser()->setCash(200);
    server.respond(PURCHASE, Response::cut("{}"));
    host.calls.clear();
    FuturePtr failed = buy();
    confirm();
    ASSERT_TRUE(untilDone(failed));
    EXPECT_EQ(failed->result()->getLeft().toText(), Manager::PURCHASE_FAILED);
    // A cut connection removes the loading screen and shows no error popup, unlike a refusal by
    // the server.
    EXPECT_EQ(host.calls, (Texts{"loadingScreen", "removeLoadingScreen"}));
    EXPECT_FALSE(purchases.isPurchaseInProgress());
    // None of the four endings above bought anything, so the recommendation heard of none.
    EXPECT_TRUE(reco.calls.empty());
}

TEST_F(PlaylistPurchaseManagerTest, TheCallbackFormsCancelOnAShortBalanceBeforeAnyCoinPopup) {
    session->currentUser()->setCash(100);
    Texts calls;
    purchases.makePlaylistPurchase(
        genre(), "PartySongsScreen", Manager::DEFAULT_PURCHASE_SCENARIO, "PartySongsScreen",
        [&] { calls.push_back("bought"); }, [&] { calls.push_back("cancelled"); });
    confirm();
    // Unlike the future form, which waits for the coin shop, this form reports the cancel at once
    // and frees the manager; buying coins afterwards does not resume the purchase.
    EXPECT_EQ(calls, Texts{"cancelled"});
    EXPECT_FALSE(purchases.isPurchaseInProgress());
    // The coin shop popup waits for the confirmation to go.
    EXPECT_FALSE(RecordingShopPopupController::last && RecordingShopPopupController::last->coinPopup);
    // Taking the confirmation away makes room for the coin shop popup that was held back.
    manager->removePopup();
    ASSERT_TRUE(RecordingShopPopupController::last->coinPopup);

    // The promotional form: short, cancelled at once, no confirmation; the offer takes over.
    calls.clear();
    // Clears the coin shop popup of the first part, so the checks below see what the promotional
    // form opens.
    manager->removePopup();
    purchases.makePromoPlaylistPurchase(
        genre(), Value::object({{"globalId", "coins_500"}}), "Try For Free Interstitial",
        Manager::TRIED_FOR_FREE_PURCHASE_SCENARIO, "gameEnds", [&] { calls.push_back("bought"); },
        [&] { calls.push_back("cancelled"); });
    EXPECT_EQ(calls, Texts{"cancelled"});
    EXPECT_FALSE(popup("BuyPlaylistConfirmationPopup"));
    // The offer passed in reaches the shop popups: a promotion callback is set, and the pack shown
    // is the one with the given id.
    ASSERT_TRUE(RecordingShopPopupController::last->promoPurchaseCallback);
    EXPECT_EQ(describeValue(RecordingShopPopupController::last->coinPopup->coinPack.get("globalId")), "coins_500");

    // Enough coins: bought once the reply is accepted.
    calls.clear();
    session->currentUser()->setCash(200);
    server.respond(PURCHASE, Response::ok(ACCEPTED));
    purchases.makePlaylistPurchase(
        genre(), "PartySongsScreen", Manager::DEFAULT_PURCHASE_SCENARIO, "PartySongsScreen",
        [&] { calls.push_back("bought"); }, [&] { calls.push_back("cancelled"); });
    confirm();
    ASSERT_TRUE(untilThankYou());
    // The thank-you popup is still open here, yet "bought" has been called and the manager is
    // free. The future form would still be waiting for the popup to close.
    EXPECT_EQ(calls, Texts{"bought"});
    EXPECT_FALSE(purchases.isPurchaseInProgress());
    EXPECT_EQ(reco.calls, Texts{"FourthSlotRecoController.getNext:buy,p1"});
}

}  // namespace
}  // namespace qx::test
