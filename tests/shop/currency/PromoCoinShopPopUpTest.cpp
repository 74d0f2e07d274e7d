/*
 * Follows the coin offer shown to a player who wants a playlist, from its look to the chained
 * purchase behind its button. The button first buys coins in the store, the server confirms them,
 * and the playlist is then bought with those coins. Only when both steps succeed does the caller's
 * callback run and the future succeed. A failure at either step fails the future, whereas closing
 * the popup leaves it pending.
 */
#include <gtest/gtest.h>

#include "quiz/Genre.h"
#include "shop/currency/ShopPopupsFixture.h"

namespace qx::test {

namespace {

class PromoCoinShopPopUpTest : public ShopPopupsFixture {
protected:
    // The price of 800 is what the popup later shows as the coins needed.
    PromoCoinShopPopUpTest() {
        genre = Genre::createFromObject(Value::object({{"genreId", "g7"}, {"genreName", "Disco"}, {"price", 800}}));
    }
    // Opens the offer and lets 600 ms pass before handing out the popup. The callback reads the
    // future member, so it relies on running after the show call has returned and filled that
    // member.
    std::shared_ptr<PromoCoinShopPopUp> open(const std::string& productId = "coinoffer3") {
        Value pack = coinPack(1000, 4.99, 9.99, productId);
        future = manager->showPromoBuyCoinsPopUp(Value(genre), pack, [this] {
            callbackRan = true;
            callbackBeforeCompletion = !future->isComplete();
        });
        loop().advance(600);
        return currentPopup<PromoCoinShopPopUp>();
    }

    GenrePtr genre;
    FuturePtr future;
    bool callbackRan = false;
    // Set inside the callback, because once the future has completed the order of the two can no
    // longer be told.
    bool callbackBeforeCompletion = false;
};

// The digits 1, 3 and 7 select the frame of that number. The digits 0, 8 and 9, a letter at the
// end and an empty id all fall back to 0.
TEST_F(PromoCoinShopPopUpTest, TheProductIdsLastDigitChoosesTheLookAndTheBadgeAlwaysSaysFifty) {
    struct Case {
        const char* id;
        int frame;
    };
    for (const Case c : {Case{"coinoffer3", 3}, Case{"coinoffer7", 7}, Case{"coinoffer1", 1}, Case{"coinoffer0", 0},
                         Case{"coinoffer8", 0}, Case{"coinoffer9", 0}, Case{"coinofferx", 0}, Case{"", 0}})
        EXPECT_EQ(PromoCoinShopPopUp::frameFor(c.id), c.frame) << c.id;
    auto popup = open("coinoffer3");
    ASSERT_TRUE(popup);
    auto view = std::dynamic_pointer_cast<MovieClip>(popup->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->currentFrame(), 3);
    EXPECT_EQ(textAt(view, "savings.percentage"), "50%");
    EXPECT_EQ(textAt(view, "coinsNeededTextfield"), "800");
    EXPECT_EQ(textAt(view, "button.priceTextNew"), "$4.99");
    EXPECT_EQ(textAt(view, "button.priceTextOld"), "$9.99");
}

TEST_F(PromoCoinShopPopUpTest, AnOverlayTapReportsTheRefusalAndTheBackKeyDoesNot) {
    struct Case {
        bool overlay;
        std::size_t pings;
    };
    // Requests pile up on the server over both cases, so the expected total is carried along: 0 +
    // 1 after the overlay tap, then 1 + 0 after the back key.
    std::size_t sent = 0;
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.overlay);
        auto popup = open();
        ASSERT_TRUE(popup);
        if (c.overlay) tapOverlay();
        else backKey();
        loop().advance(500);
        settle();
        // Waiting makes sense only where a ping is due. For the back key, the unchanged total
        // after settling is the proof.
        if (c.pings) {
            ASSERT_TRUE(untilPath(OFFER_PING, sent + 1));
        }
        sent += c.pings;
        EXPECT_EQ(requestsTo(OFFER_PING), sent);
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
        EXPECT_EQ(popups().promoCoinsPopup(), nullptr);
        // Neither way of closing settles the future, so a caller cannot use it to learn that the
        // player declined.
        EXPECT_EQ(outcome(future), "pending");
    }
}

TEST_F(PromoCoinShopPopUpTest, AnAcceptedPlaylistPurchaseCountsUpToItsBalanceThenCallsBackAndCompletes) {
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500})"));
    server.respond(PLAYLIST_PURCHASE,
                   LoopbackHttpServer::Response::ok(R"({"cash":1100,"genreId":"g7","genreName":"Disco"})"));
    auto popup = open();
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("button"));
    ASSERT_TRUE(untilPath(PLAYLIST_PURCHASE));
    const auto sent = server.requestsTo(PLAYLIST_PURCHASE).front();
    EXPECT_EQ(sent.field("genreId"), "g7");
    EXPECT_EQ(sent.field("purchaseWithTrialPrice"), "true");
    // The balance is the 1100 of the playlist reply and is not worked out here: the confirmed 1500
    // less the genre's 800 would be 700.
    EXPECT_EQ(user()->cash(), 1100);
    EXPECT_FALSE(popup->view()->visible());
    // The view is hidden by now but the header is still needed for the counting. Holding it here
    // keeps it readable after the popup has closed.
    auto header = popup->header();
    ASSERT_TRUE(header);
    run(3000);
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "1,100");
    EXPECT_TRUE(callbackRan);
    EXPECT_TRUE(callbackBeforeCompletion);
    EXPECT_EQ(outcome(future), "success");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

TEST_F(PromoCoinShopPopUpTest, ARefusedPlaylistPurchaseShowsTheErrorRunsNoCallbackAndFails) {
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"cash":1500})"));
    server.respond(PLAYLIST_PURCHASE, LoopbackHttpServer::Response::ok(R"({"error":"SOMETHING_WENT_WRONG"})"));
    auto popup = open();
    ASSERT_TRUE(popup);
    // A baseline of no refresh, so that the one awaited at the end must come from the refused
    // purchase.
    ASSERT_EQ(requestsTo("api/v3/me/refresh"), 0u);
    tap(popup->view()->getChildByName("button"));
    ASSERT_TRUE(untilPath(PLAYLIST_PURCHASE));
    run(3000);
    EXPECT_FALSE(callbackRan);
    EXPECT_EQ(errorOf(future), "SOMETHING_WENT_WRONG");
    EXPECT_EQ(host.calls.back().rfind("errorPopup:", 0), 0u) << host.calls.back();
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(popups().promoCoinsPopup(), nullptr);
    // The coins were credited but the playlist was refused, so the genre must not be marked as
    // owned.
    EXPECT_FALSE(user()->isOwningGenreId("g7"));
    EXPECT_TRUE(untilPath("api/v3/me/refresh")) << "the player's balances come from the server again";
}

// A cancelled store purchase fails the future at once but leaves the popup usable: the second tap,
// 600 ms later, reaches the store as purchase number two.
TEST_F(PromoCoinShopPopUpTest, AFailedCoinPurchaseFailsTheFutureAndTheButtonAnswersAgain) {
    store().purchaseAnswer = "cancel";
    auto popup = open();
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("button"));
    EXPECT_EQ(outcome(future), "failure");
    EXPECT_EQ(store().purchases.size(), 1u);
    loop().advance(600);
    tap(popup->view()->getChildByName("button"));
    EXPECT_EQ(store().purchases.size(), 2u);
}

}  // namespace
}  // namespace qx::test
