/*
 * Runs the ticket shop popup against a fake video service, a fake store and a loopback server. The
 * popup is shown first and gets its packs through the manager afterwards; paging then selects the
 * row that the yes button acts on. With a video wait under way a free row comes before the offers,
 * which shifts each offer's page by one. A purchase goes from the store to the server's
 * confirmation, and the header counts up before the popup closes. The show call's future succeeds
 * when the popup ends, whether by purchase, replacement or failure.
 */
#include <gtest/gtest.h>

#include "core/native/IVideoRewardService.h"
#include "shop/currency/ShopPopupsFixture.h"

namespace qx::test {

namespace {

class TicketShopPopUpTest : public ShopPopupsFixture {
protected:
    // The video state must be set before this call, since it decides whether a free row comes
    // first. The future is kept in a member so that a test can check how the popup ended.
    std::shared_ptr<TicketShopPopUp> open(const Value& list) {
        future = manager->showBuyTicketsPopUp();
        manager->updateTicketsList(list);
        loop().advance(600);
        return currentPopup<TicketShopPopUp>();
    }
    FakeVideoRewardService& video() { return *fakes.videoService; }
    std::string yesText(const TicketShopPopUp& popup) const { return textAt(popup.view(), "yesButton.text"); }
    double yesAlpha(const TicketShopPopUp& popup) const {
        return popup.view()->getChildByName("yesButton")->alpha();
    }
    const Value packs = Value::list({ticketPack(5, 0.99), ticketPack(12, 1.99)});
    FuturePtr future;
};

TEST_F(TicketShopPopUpTest, WithoutAVideoTheFirstPageIsTheFirstOfferAndRowsCountTheirBonus) {
    video().currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->pageRows().size(), 2u);
    EXPECT_EQ(popup->currentPage(), 0);
    EXPECT_EQ(yesText(*popup), "$0.99");
    EXPECT_DOUBLE_EQ(yesAlpha(*popup), 1);
    // The first pack sets the rate: 5 tickets for 0.99, counted as one dollar. The second costs
    // 1.99, two dollars, so 2 * 5 = 10 of its 12 tickets are paid for and 2 are the bonus.
    EXPECT_DOUBLE_EQ(popup->ticketPerCash(), 5);
    EXPECT_EQ(rowText(*popup, 0), "5 tickets");
    EXPECT_EQ(rowText(*popup, 1), "10 tickets | +2 free tickets");
    // Rows start at 20 under a quarter row; pages rest 17 above each row's spacer.
    EXPECT_NEAR(popup->thresholds()[0], 3, 1e-9);
    EXPECT_NEAR(popup->thresholds()[1], 3 + TicketShopPopUp::ITEM_HEIGHT, 1e-9);
    // A second list replaces the rows.
    manager->updateTicketsList(Value::list({ticketPack(3, 0.99)}));
    EXPECT_EQ(popup->pageRows().size(), 1u);
    // With one pack left, index 1 has no row; the helper answers with this marker text.
    EXPECT_EQ(rowText(*popup, 1), "<no row>");
}

TEST_F(TicketShopPopUpTest, ItsListStandsUnderTheTitleWithoutTheEmptyBodyLineAndItsFrameHoldsTheButtons) {
    video().currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    const auto& view = popup->view();
    const DisplayObjectPtr title = view->getChildByName("title");
    const DisplayObjectPtr list = view->getChildByName("scrollArea");
    const DisplayObjectPtr frame = view->getChildByName("background");
    ASSERT_TRUE(title && list && frame);
    EXPECT_NEAR(list->y(), title->y() + title->height(), 1);
    // Both buttons of either kind end inside the frame.
    for (const char* name : {"noButton", "noSaleButton", "yesButton", "yesSaleButton"}) {
        const DisplayObjectPtr button = view->getChildByName(name);
        ASSERT_TRUE(button) << name;
        // Bounds are taken in the view's coordinates, the same space as the frame's y and height,
        // so the two sides can be compared.
        EXPECT_LE(button->getBounds(view.get()).bottom(), frame->y() + frame->height()) << name;
    }
}

TEST_F(TicketShopPopUpTest, AWaitingFreeRowCountsDownDimmedAndTurnsFreeWithoutClosing) {
    video().waitFor(65);
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    // One free row plus the two packs.
    ASSERT_EQ(popup->pageRows().size(), 3u);
    EXPECT_EQ(popup->pageRows()[0].toText(), "TIMER");
    EXPECT_EQ(yesText(*popup), "Free");
    EXPECT_DOUBLE_EQ(yesAlpha(*popup), 0.3);
    EXPECT_TRUE(popup->countdownRunning());
    const std::string first = textAt(rowOf(*popup, 0), "amount");
    // open() has already let 600 ms pass, so the search stops at the tens of seconds and accepts
    // both 1:05 and 1:04.
    EXPECT_NE(first.find("1:0"), std::string::npos) << first;
    // A tap while waiting only clicks.
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(video().plays, 0);
    loop().advance(2000);
    EXPECT_NE(textAt(rowOf(*popup, 0), "amount"), first) << "counting down";
    // Paging to an offer and back to the free row keeps it usable as it is.
    popup->didPage(Point{0, 1});
    EXPECT_EQ(yesText(*popup), "$0.99");
    popup->didPage(Point{0, 0});
    EXPECT_DOUBLE_EQ(yesAlpha(*popup), 0.3);
    // The wait ends with a video: the row turns free, the popup stays.
    loop().advance(64000);
    EXPECT_EQ(popup->pageRows()[0].toText(), "FREE");
    EXPECT_EQ(popup->freeStatus().toText(), "FREE");
    EXPECT_DOUBLE_EQ(yesAlpha(*popup), 1);
    EXPECT_EQ(textAt(rowOf(*popup, 0), "amount"), english("FREE_TICKET_DESC"));
    EXPECT_FALSE(popup->countdownRunning());
    EXPECT_FALSE(popup->listeningToVideo());
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(video().plays, 1);
}

TEST_F(TicketShopPopUpTest, AWaitThatEndsWithoutAVideoLeavesTheRowWaiting) {
    // Sets the state the service turns to when the wait is over; here no video follows it.
    video().afterWait = IVideoRewardService::NO_VIDEO_AVAILABLE;
    video().waitFor(3);
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    loop().advance(5000);
    EXPECT_EQ(popup->pageRows()[0].toText(), "TIMER");
    EXPECT_DOUBLE_EQ(yesAlpha(*popup), 0.3);
    // The countdown stops although the row still reads TIMER, so that status alone does not mean
    // that a timer is running.
    EXPECT_FALSE(popup->countdownRunning());
}

TEST_F(TicketShopPopUpTest, APurchaseCountsTheTicketHeaderUpThenClosesAndCompletes) {
    video().currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    // The answer is queued before the tap that leads to the request. Its balance of 16 is the
    // starting 4 plus the 12 bought.
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"tickets":{"balance":16}})"));
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    // Without a free row page 1 is the second pack, hence the product t12 below.
    popup->didPage(Point{0, 1});
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(store().purchases, std::vector<std::string>{"t12"});
    ASSERT_TRUE(untilPath(CONFIRM));
    EXPECT_EQ(user()->tickets(), 16);
    // Taken while the popup is open, because the final count is read after it has closed.
    auto header = popup->header();
    ASSERT_TRUE(header);
    EXPECT_EQ(textAt(header->clip(), "ticketCounter.numTicketsText"), "4") << "from the balance before the purchase";
    // The user's balance changes with the confirmation, but the future waits until the header has
    // counted up and the popup has closed.
    EXPECT_EQ(outcome(future), "pending");
    run(3000);
    EXPECT_EQ(textAt(header->clip(), "ticketCounter.numTicketsText"), "16");
    EXPECT_EQ(outcome(future), "success");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_EQ(popups().ticketsPopup(), nullptr);
}

TEST_F(TicketShopPopUpTest, TapsWhileAPurchaseRunsBuyNothingMoreAndLeaveItsEndToIt) {
    video().currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    // Keeps the store from settling the purchase, so the second tap falls while the first purchase
    // is still running.
    store().purchaseAnswer = "pending";
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(R"({"credited":true,"tickets":{"balance":9}})"));
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("yesButton"));
    tap(popup->view()->getChildByName("yesButton"));
    EXPECT_EQ(store().purchases, std::vector<std::string>{"t5"});
    EXPECT_EQ(manager->getCurrentPopUp(), popup) << "the purchase under way keeps the popup";
    // The answer has to change before settlePurchase(), which ends the purchase with the answer
    // set at that time.
    store().purchaseAnswer = "paid";
    store().settlePurchase();
    ASSERT_TRUE(untilPath(CONFIRM));
    // Two taps led to one purchase and one confirmation, and the balance rises once: 4 + 5 = 9.
    EXPECT_EQ(requestsTo(CONFIRM), 1u);
    EXPECT_EQ(user()->tickets(), 9);
    run(3000);
    EXPECT_EQ(outcome(future), "success");
}

TEST_F(TicketShopPopUpTest, APopupReplacedByAnotherStopsItsCountdownAndListenerAndCompletes) {
    video().waitFor(65);
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->countdownRunning());
    manager->setCurrentPopUp(std::make_shared<Sprite>());
    // The loop does not advance between the replacement and these checks, so the cleanup has to
    // happen within setCurrentPopUp().
    EXPECT_FALSE(popup->countdownRunning());
    EXPECT_FALSE(popup->listeningToVideo());
    EXPECT_EQ(outcome(future), "success");
    EXPECT_EQ(popups().ticketsPopup(), nullptr);
    // The wait's end no longer reaches it.
    loop().advance(70000);
    EXPECT_EQ(popup->pageRows()[0].toText(), "TIMER");
}

TEST_F(TicketShopPopUpTest, AFailedPurchaseLeavesTheShopEconomysReportOnScreen) {
    video().currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    store().purchaseAnswer = "pending";
    auto popup = open(packs);
    ASSERT_TRUE(popup);
    tap(popup->view()->getChildByName("yesButton"));
    // The report takes the popup's place before the purchase's failure reaches it.
    auto report = std::make_shared<Sprite>();
    manager->setCurrentPopUp(report);
    store().purchaseAnswer = "fail";
    store().settlePurchase();
    loop().advance(100);
    EXPECT_EQ(outcome(future), "success");
    // The late failure must not make the old popup clear the manager's current one, or the player
    // would lose the report.
    EXPECT_EQ(manager->getCurrentPopUp(), report);
    EXPECT_EQ(popups().ticketsPopup(), nullptr);
}

}  // namespace
}  // namespace qx::test
