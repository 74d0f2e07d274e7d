#include <gtest/gtest.h>

#include <functional>

#include "core/native/IVideoRewardService.h"
#include "core/value/ClassName.h"
#include "quiz/Genre.h"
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
        EXPECT_TRUE(ClassName::implements(typeid(*popup), c.name));
        loop().advance(600);
        manager->showLoadingScreen();
        EXPECT_EQ(manager->getCurrentPopUp(), popup);
        manager->removeLoadingScreen();
        manager->removePopup();
    }
}

TEST_F(ShopPopupControllerTest, ListsDeliveredBeforeAPopupOpensAreKeptAndOnlyTheOpenPopupsCurrencyIsFed) {
    manager->updateCashList(Value::list({coinPack(100, 0.99)}));
    manager->updateTicketsList(Value::list({ticketPack(5, 0.99)}));
    fakes.videoService->currentState = IVideoRewardService::NO_VIDEO_AVAILABLE;
    manager->showBuyTicketsPopUp();
    loop().advance(600);
    auto tickets = currentPopup<TicketShopPopUp>();
    ASSERT_TRUE(tickets);
    EXPECT_EQ(rowText(*tickets, 0), "5 tickets");
    // A coin list for no open coin popup leaves the ticket rows alone.
    manager->updateCashList(Value::list({coinPack(500, 1.99)}));
    EXPECT_EQ(rowText(*tickets, 0), "5 tickets");
    EXPECT_EQ(idsOf(popups().coins()), std::vector<std::string>{"c500"});
    EXPECT_TRUE(paths().empty()) << "kept lists ask for nothing";
}

}  // namespace qx::test
