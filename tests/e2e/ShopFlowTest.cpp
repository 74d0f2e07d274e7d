#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "opponents/ICurrencyManager.h"
#include "server/ProfileService.h"
#include "shop/CurrencyManager.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"

namespace qx::test {
namespace {

constexpr const char* SHOP_FLOW_EMAIL = "ann@example.com";
constexpr const char* SHOP_FLOW_PASSWORD = "secret-tune";

// The shop's offer lists and openers, the app against the local server.
class ShopFlowTest : public LocalServerFixture {
protected:
    // A player signed up on the server, signed in once in the app, then the app started again:
    // a signed-in start. Returns the player's id.
    std::string signedInStart() {
        const std::string id = createAccount(SHOP_FLOW_EMAIL, SHOP_FLOW_PASSWORD);
        EXPECT_TRUE(startApp());
        signInByEmail(SHOP_FLOW_EMAIL, SHOP_FLOW_PASSWORD);
        run(2000);  // the stored player and profile are written
        stopApp();
        shopLinesBefore = serverLog.size();
        EXPECT_TRUE(startApp());
        return id;
    }
    // The shop requests the server answered since the second start, as their paths.
    std::vector<std::string> shopRequests() const {
        std::vector<std::string> out;
        for (std::size_t i = shopLinesBefore; i < serverLog.size(); ++i) {
            const std::string& line = serverLog[i];
            const std::size_t at = line.find("api/v3/shop/");
            if (at != std::string::npos) out.push_back(line.substr(at, line.find(' ', at) - at));
        }
        return out;
    }
    int flagWrites() const {
        int n = 0;
        for (const std::string& line : serverLog) n += line.find("api/v3/me/flags/update -> 200 ok") != std::string::npos;
        return n;
    }
    localserver::Json serverFlag(const std::string& userId, const char* name) const {
        const localserver::Json& flags = serverState()["players"][userId]["flags"];
        return flags.contains(name) ? flags[name] : localserver::Json();
    }

    std::size_t shopLinesBefore = 0;
};

TEST_F(ShopFlowTest, ASignedInStartFetchesTheOfferListsOnceAndTheShopShowsTheServersDollarPrices) {
    signedInStart();
    ASSERT_TRUE(until([&] { return shopRequests().size() >= 4; }));
    run(3000);
    // The four go out together; the server logs them in the order their connections bring them.
    std::vector<std::string> asked = shopRequests();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"api/v3/shop/cash/list", "api/v3/shop/powerups/list",
                                               "api/v3/shop/tickets/list", "api/v3/shop/vip/list"}));

    const Value coins = OffersProxy::instance().getCoinsList();
    ASSERT_TRUE(coins.isList());
    ASSERT_EQ(coins.size(), 4u);
    // The app's own price book (naming its class links it into this binary, as the app's link of
    // the whole game library does).
    auto* prices = dynamic_cast<CurrencyManager*>(ICurrencyManager::installed());
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->localCurrency(), "USD");
    double last = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const Value& pack = coins[i];
        SCOPED_TRACE(pack["productId"].toText());
        EXPECT_EQ(prices->getPriceForDisplay(pack), "$" + pack["price"].toText());
        EXPECT_LE(last, prices->getLocalPrice(pack));
        last = prices->getLocalPrice(pack);
    }
    // The server's sale: the cheapest pack at its sale price, its regular price before it.
    EXPECT_EQ(prices->getPriceForDisplay(coins[0]), "$1.19");
    EXPECT_EQ(prices->getOriginalPriceFromSaleForDisplay(coins[0]), "$1.99");
    const Value tickets = OffersProxy::instance().getTicketsList();
    ASSERT_EQ(tickets.size(), 3u);
    EXPECT_EQ(tickets[0]["amount"].toInt(), 2);
    EXPECT_EQ(tickets[2]["amount"].toInt(), 100);
    EXPECT_EQ(OffersProxy::instance().getPowerupsList().size(), 3u);
    // The VIP offers of this platform's store, the discounted week left out of the shop.
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    const auto vip = shop->getShopVipItems();
    ASSERT_EQ(vip.size(), 4u);
    EXPECT_EQ(vip.front()->id(), "vono.vip.1week");
    EXPECT_EQ(vip.back()->id(), "vono.vip.1year");
    FuturePtr monthly = shop->fetchMonthlySubscriptionVipItem(true);
    ASSERT_TRUE(monthly->isSuccess());
    EXPECT_EQ(monthly->result()->getRight().as<VonoSubscriptionItem>()->id(), "vono.vip.1month_trial");
}

TEST_F(ShopFlowTest, ThePlaylistChoiceOpensThePlaylistShopWithTheVipOfferOnlyTheSecondTime) {
    const std::string userId = signedInStart();
    ASSERT_TRUE(until([&] { return shopRequests().size() >= 4; }));
    standIns().screen("ShopPlaylistScreen");
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    const char* flag = ShopController::NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS;

    const struct {
        const char* from;
        const char* overlay;
        int flagOnServer;
        int writes;
    } openings[] = {{"pick a playlist", "false", 1, 1},
                    {"pick a playlist", "true", 2, 2},
                    {"pick a playlist", "false", 2, 2},
                    {"home", "false", 2, 2}};
    const int writesBefore = flagWrites();
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.from);
        shop->openPlaylistShop(opening.from);
        EXPECT_EQ(shop->proposeToPlayWithTheBoughtPlaylist(), std::string(opening.from) == "pick a playlist");
        ASSERT_TRUE(until([&] { return currentScreenName() == "ShopPlaylistScreen"; })) << currentScreenName();
        run(1000);
        const auto screen = current<RecordingScreen>();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->arguments.size(), 2u);
        EXPECT_EQ(screen->arguments[0].toText(), opening.from);
        EXPECT_EQ(screen->arguments[1].toText(), opening.overlay);
        ASSERT_TRUE(until([&] { return flagWrites() - writesBefore == opening.writes; }));
        EXPECT_EQ(serverFlag(userId, flag), opening.flagOnServer);
        currentScreenManager()->showPreviousScreen();
        run(1000);
    }
    // Within the period the openings only handed the kept lists on: no list was asked for again.
    EXPECT_EQ(shopRequests().size(), 4u);
}

}  // namespace
}  // namespace qx::test
