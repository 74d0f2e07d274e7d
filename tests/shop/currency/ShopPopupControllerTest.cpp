/*
 * Opens the shop popups through the screen manager and checks what the popup controller behind it
 * does with them. Lists may arrive before or after a popup opens: the controller keeps them per
 * currency and feeds the open popup of that currency. A purchase reads the sale again at the tap,
 * so a popup can outlive the sale it was opened in. The last test stands apart and checks the
 * layout helper for a single row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/native/IVideoRewardService.h"
#include "core/value/ClassName.h"
#include "quiz/Genre.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "shop/currency/ShopPopupsFixture.h"

namespace qx::test {

namespace {

using ShopPopupControllerTest = ShopPopupsFixture;

}  // namespace

TEST_F(ShopPopupControllerTest, EachShopPopupIsRegisteredByNameAndStaysUnderTheLoadingScreen) {
    auto genre = Genre::createFromObject(Value::object({{"genreId", "g7"}, {"genreName", "Disco"}, {"price", 800}}));
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // The lambdas capture by reference and run inside the loop below, while the genre and the
    // fixture are still alive.
    const Case cases[] = {
        {"CoinShopPopUp", [&] { manager->showBuyCoinsPopUp(Value(genre)); }},
        {"PromoCoinShopPopUp", [&] { manager->showPromoBuyCoinsPopUp(Value(genre), coinPack(1000, 4.99, 9.99)); }},
        {"PowerUpShopPopUp", [&] { manager->showBuyPowerUpsPopUp(); }},
        {"TicketShopPopUp", [&] { manager->showBuyTicketsPopUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        const DisplayObjectPtr popup = manager->getCurrentPopUp();
        ASSERT_TRUE(popup);
        // Goes by the registered class name and not by the C++ type, so renaming a popup class
        // without its registration fails here.
        EXPECT_TRUE(ClassName::implements(*popup, c.name));
        loop().advance(600);
        manager->showLoadingScreen();
        // The loading screen lies over the popup without replacing it: the current popup has to be
        // the same object, not a newly built one.
        EXPECT_EQ(manager->getCurrentPopUp(), popup);
        manager->removeLoadingScreen();
        manager->removePopup();
    }
}

TEST_F(ShopPopupControllerTest, ListsDeliveredBeforeAPopupOpensAreKeptAndOnlyTheOpenPopupsCurrencyIsFed) {
    manager->updateCashList(Value::list({coinPack(100, 0.99)}));
    manager->updateTicketsList(Value::list({ticketPack(5, 0.99)}));
    // With no video on offer the list has no free row in front, so row 0 is the first ticket pack.
    fakes.videoService->currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    manager->showBuyTicketsPopUp();
    loop().advance(600);
    auto tickets = currentPopup<TicketShopPopUp>();
    ASSERT_TRUE(tickets);
    EXPECT_EQ(rowText(*tickets, 0), "5 tickets");
    // A coin list for no open coin popup leaves the ticket rows alone.
    manager->updateCashList(Value::list({coinPack(500, 1.99)}));
    EXPECT_EQ(rowText(*tickets, 0), "5 tickets");
    // A new list replaces the kept one: c100 from the start of the test is gone and c500 stands
    // alone.
    EXPECT_EQ(idsOf(popups().coins()), std::vector<std::string>{"c500"});
    EXPECT_TRUE(paths().empty()) << "kept lists ask for nothing";
}

TEST_F(ShopPopupControllerTest, ASaleThatEndedWhileThePopupWasOpenTurnsABuyIntoAClose) {
    fakes.videoService->currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    // One pack serves both popups, since neither case gets as far as buying it; its old price of
    // 0.99 is what makes it a sale pack.
    const Value salePack = coinPack(100, 0.49, 0.99, "t100");
    struct Case {
        const char* kind;
        std::function<FuturePtr()> open;
        std::function<std::shared_ptr<DisplayObjectContainer>()> view;
        // What the popup's future gives after the forced close: the coin popup, opened for an item
        // of 550 that still can't be paid, fails, while the ticket popup counts as succeeded.
        const char* outcome;
    };
    const Case cases[] = {
        {"co",
         [&] {
             FuturePtr f = manager->showBuyCoinsPopUp(Value::object({{"productId", "powerup5"}, {"price", 550}}));
             manager->updateCashList(Value::list({salePack}));
             return f;
         },
         [&] { return currentPopup<CoinShopPopUp>()->view(); }, "failure"},
        {"tkt",
         [&] {
             FuturePtr f = manager->showBuyTicketsPopUp();
             manager->updateTicketsList(Value::list({salePack}));
             return f;
         },
         [&] { return currentPopup<TicketShopPopUp>()->view(); }, "success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        startSale({c.kind});
        const FuturePtr future = c.open();
        loop().advance(600);
        const auto view = c.view();
        ASSERT_TRUE(view->getChildByName("yesSaleButton")->visible());
        // The sale ends after the button was drawn, so the button is still visible and can be
        // tapped; the tap itself has to notice the change.
        sales.updateSale(Value());
        tap(view->getChildByName("yesSaleButton"));
        loop().advance(600);
        EXPECT_TRUE(store().purchases.empty());
        EXPECT_EQ(outcome(future), c.outcome);
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    }
}

TEST_F(ShopPopupControllerTest, ARowsTextsAreCentredAsOneBlockInItsHeight) {
    for (const bool withText : {true, false}) {
        SCOPED_TRACE(withText);
        auto item = std::make_shared<Sprite>();
        auto amount = std::make_shared<TextField>();
        amount->setName("amount");
        amount->setHeight(40);
        auto text = std::make_shared<TextField>();
        text->setName("text");
        text->setWordWrap(true);
        text->setWidth(300);
        text->setText("Includes 50 free coins");
        text->setVisible(withText);
        // Both fields need a parent before they are measured and moved as one block. Alone, the
        // amount of 40 in a height of 140 lands at (140 - 40) / 2 = 50. A text 20 high would make
        // the block 60, putting the amount at 40 and the text at 80.
        item->addChild(amount);
        item->addChild(text);
        // Read from the field because the wrapped height depends on the font and the width of 300,
        // so a fixed number would tie the test to one font.
        const double textHeight = text->textHeight();
        ShopPopUpUtils::centerItemInContainer(*item, 140);
        // With the text the block is both fields, the text right below the amount; without it
        // the amount alone, the hidden text at its place.
        EXPECT_DOUBLE_EQ(amount->y(), withText ? (140 - 40 - textHeight) / 2 : 50);
        EXPECT_DOUBLE_EQ(text->y(), withText ? amount->y() + 40 : 50);
    }
}

}  // namespace qx::test
