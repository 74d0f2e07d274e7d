/*
 * Posts shop, sale and campaign requests to an in-process server and checks the JSON replies, the
 * stored state and what the passing of time changes. A new fixture per test signs up its own
 * player, so balances start at 200 coins and no purchase carries over. post() returns the parsed
 * body and leaves the raw reply in `last`, which the failure messages print. Request order
 * matters: asking for a list stores the player's offers, which later purchases draw on, and time
 * moves only through `clock.advance`, in milliseconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {


// The shop's lists of a signed-up player on a server with a data folder.
class ShopEndpointsTest : public test::SignedUpServerTest {
protected:
    // Strings are taken bare and other values go through dump(), so the number 10 and the string
    // "10" both become "10" and the comparison holds for either. The items are const, and a const
    // lookup inserts nothing, so `name` has to exist in every item of the list.
    static std::vector<std::string> field(const Json& list, const char* name) {
        std::vector<std::string> out;
        for (const Json& item : list) out.push_back(item[name].is_string() ? item[name].get<std::string>() : item[name].dump());
        return out;
    }
};

// The lists need different fields: power-ups none, tickets the device type, coins the device type
// and the currency. Each list is asserted to be an array before the loop, so a refused request
// stops the test with the body printed instead of running on with an error object.
TEST_F(ShopEndpointsTest, ThePlayersListsAreAnsweredAsTheClientReadsThemAndKept) {
    const Json powerups = post("api/v3/shop/powerups/list", {}, true);
    ASSERT_TRUE(powerups["powerupList"].is_array()) << last.body;
    for (const Json& pack : powerups["powerupList"])
        for (const char* key : {"productId", "amount", "price"}) EXPECT_TRUE(pack.contains(key)) << key;

    const Json tickets = post("api/v3/shop/tickets/list", {{"deviceType", "iOS"}}, true);
    ASSERT_TRUE(tickets["liveEventItems"].is_array()) << last.body;
    // The order is part of the check: the same amounts sorted as 2, 10, 100 would fail.
    EXPECT_EQ(field(tickets["liveEventItems"], "amount"), (std::vector<std::string>{"10", "2", "100"}));

    const Json coins = post("api/v3/shop/cash/list", {{"deviceType", "iOS"}, {"currency", "USD"}}, true);
    ASSERT_TRUE(coins["cashList"].is_array()) << last.body;
    for (const Json& pack : coins["cashList"]) {
        EXPECT_TRUE(pack["price"].is_number());
        EXPECT_TRUE(pack["productId"].is_string());
    }
    // The lists are the player's own, kept in the state.
    EXPECT_NE(stateFile().find("\"offers\""), std::string::npos);
    // This is a substring search, so it matches a stored "coins.pack.500.sale" as well as the
    // regular id.
    EXPECT_NE(stateFile().find("coins.pack.500"), std::string::npos);
}

// The first claim succeeds at once and starts the wait, and its balance is the baseline for the
// second claim.
TEST_F(ShopEndpointsTest, AWatchedVideoEarnsOneTicketPerHalfHour) {
    const Json first = post("api/v3/shop/tickets/claim", {{"shouldConfirm", "false"}}, true);
    ASSERT_TRUE(first["tickets"].is_object()) << last.body;
    const int balance = first["tickets"]["balance"];
    EXPECT_EQ(first["tickets"]["timeToNextVideoAd"], 1800);
    EXPECT_EQ(first["tickets"]["intervalBetweenVideoAds"], 1800);

    // The clock counts milliseconds: 1799 * 1000 stops one second short of the 1800-second
    // interval, and the next 1000 reaches it exactly, so a claim is due at 1800 and not only after
    // it. The refused claim in between must not restart the wait, or the second claim would fail
    // too.
    clock.advance(1799 * 1000.0);
    EXPECT_EQ(post("api/v3/shop/tickets/claim", {{"shouldConfirm", "false"}}, true)["error"], "VIDEO_TICKET_NOT_AVAILABLE");
    clock.advance(1000);
    const Json second = post("api/v3/shop/tickets/claim", {{"shouldConfirm", "false"}}, true);
    EXPECT_EQ(second["tickets"]["balance"], balance + 1) << last.body;
    EXPECT_NE(stateFile().find("nextVideoAdTime"), std::string::npos);
    // Without a session only the presence of an error text is checked, not which one.
    EXPECT_EQ(post("api/v3/shop/tickets/claim", {{"shouldConfirm", "false"}}, false)["error"].is_string(), true);
}

TEST_F(ShopEndpointsTest, TheVipOffersAreThoseOfThePlatformStoresAskedFor) {
    // `stores` is a JSON array sent as text in one form field, hence the raw string. "Local" adds
    // no offers of its own: the five items here all belong to the App Store, and asking for
    // "Local" alone at the end of the test gives an empty list, not an error.
    const Json apple = post("api/v3/shop/vip/list", {{"stores", R"(["Local","AppStore"])"}, {"appBuildKind", "qx2_dev"}}, true);
    ASSERT_TRUE(apple["shopItem"].is_array()) << last.body;
    ASSERT_EQ(apple["shopItem"].size(), 5u);
    for (const Json& item : apple["shopItem"]) {
        EXPECT_EQ(item["type"], "vipOffer");
        EXPECT_EQ(item["storeName"], "AppStore");
        EXPECT_TRUE(item["quantity"].is_number());
        EXPECT_FALSE(item.contains("kind"));
    }
    // Offers are looked up by position, so their order counts: index 1 is the trial month here and
    // in the web list, and index 2 is the paid month in the Android list.
    EXPECT_EQ(apple["shopItem"][1]["id"], "vono.vip.1month_trial");
    EXPECT_EQ(apple["shopItem"][1]["storeId"], "invalid.quavix.ios.vip.monthly.trial");

    const Json android = post("api/v3/shop/vip/list", {{"stores", R"(["Local","GooglePlay"])"}, {"appBuildKind", "qx2"}}, true);
    EXPECT_EQ(android["shopItem"][2]["storeId"], "invalid.quavix.app.vip.monthly");
    const Json web = post("api/v3/shop/vip/list", {{"stores", R"(["Local","Facebook"])"}, {"appBuildKind", "qx2"}}, true);
    const std::string address = web["shopItem"][1]["storeId"];
    // Only the end of the address is compared, which leaves the host free to differ. The address
    // must be at least as long as the expected ending: for a shorter one the unsigned subtraction
    // wraps round and substr throws std::out_of_range.
    EXPECT_EQ(address.substr(address.size() - std::string("/quavix/vip/monthly-trial.html").size()),
              "/quavix/vip/monthly-trial.html");
    EXPECT_EQ(post("api/v3/shop/vip/list", {{"stores", R"(["Local"])"}, {"appBuildKind", "qx2"}}, true)["shopItem"].size(), 0u);
}

TEST_F(ShopEndpointsTest, RefusedShopRequestsLeaveTheStateFileUnchanged) {
    // The player's offers exist once asked for.
    post("api/v3/shop/powerups/list", {}, true);
    // One request that must be refused, whether it carries the session, and the error code it must
    // be answered with.
    struct Case {
        std::string path;
        Fields fields;
        bool signedIn;
        std::string error;
    };
    // Each row breaks one thing: no session, no currency, no device type on coins and then on
    // tickets, no stores, stores that are numbers instead of names, and no build kind. Keeping to
    // one fault per row ties the error to that fault.
    const std::vector<Case> cases = {
        {"api/v3/shop/powerups/list", {}, false, "AUTHENTICATION_FAILED"},
        {"api/v3/shop/cash/list", {{"deviceType", "iOS"}}, true, "INVALID_INPUT"},
        {"api/v3/shop/cash/list", {{"currency", "USD"}}, true, "INVALID_INPUT"},
        {"api/v3/shop/tickets/list", {}, true, "INVALID_INPUT"},
        {"api/v3/shop/vip/list", {{"appBuildKind", "qx2"}}, true, "INVALID_INPUT"},
        {"api/v3/shop/vip/list", {{"stores", "[1,2]"}, {"appBuildKind", "qx2"}}, true, "INVALID_INPUT"},
        {"api/v3/shop/vip/list", {{"stores", R"(["AppStore"])"}}, true, "INVALID_INPUT"},
    };
    for (const Case& c : cases) {
        // Several rows share a path and an error code, so the trace adds the encoded fields to
        // tell which row failed.
        SCOPED_TRACE(c.path + " " + ApiRequest::encodeForm(c.fields));
        // Read again for each row, so a request that does alter the file is reported at its own
        // row and not at the ones after it.
        const std::string before = stateFile();
        EXPECT_EQ(post(c.path, c.fields, c.signedIn)["error"], c.error);
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(ShopEndpointsTest, TheClientConfigurationCarriesTheHomeCarousel) {
    const Json config = post("api/v3/me/campaigns", {}, true);
    EXPECT_EQ(config["carouselAutoScrollInterval"], 5);
    EXPECT_EQ(config["carousel"]["duration"], 6);
    ASSERT_TRUE(config["carousel"]["views"].is_array());
    EXPECT_EQ(config["carousel"]["views"][0]["id"], "HighScoreView");
    EXPECT_EQ(config["carousel"]["views"][1]["priority"], 3);
    // The same path also answers without a session, and the carousel does not depend on who asks.
    EXPECT_EQ(post("api/v3/me/campaigns", {}, false)["carousel"], config["carousel"]);
}

TEST_F(ShopEndpointsTest, TheSaleRunsFromTheClientConfigurationAndCountsThePowerUpPurchasesAtSalePrice) {
    // `sale` is kept whole as the reference for the later comparison, so the second answer has to
    // match in its dates and prices too, not just in its id.
    const Json sale = post("api/v3/me/campaigns", {}, true)["sales"];
    EXPECT_EQ(sale["id"], "local.sale.1");
    EXPECT_LT(sale["startDate"].get<double>(), 1'700'000'000.0);
    EXPECT_GT(sale["endDate"].get<double>(), 1'700'000'000.0);
    EXPECT_EQ(sale["maxPurchases"], 3);
    // One minute passes. If the start or end were worked out anew from the current time at each
    // request, the sale would differ here.
    clock.advance(60'000);
    EXPECT_EQ(post("api/v3/me/campaigns", {}, true)["sales"], sale) << "the same sale stays";
    // The counters are asked for by the sale's id and start at zero for each kind; an id that is
    // not the running sale gives an error instead of zeros.
    EXPECT_EQ(post("api/v3/me/sales", {{"campaignId", "local.sale.1"}}, true),
              Json::parse(R"({"status":{"coins":0,"tickets":0,"powerups":0}})"));
    EXPECT_EQ(post("api/v3/me/sales", {{"campaignId", "other"}}, true)["error"], "SALE_NOT_FOUND");

    // 200 coins: one pack of 3 of the player's offers at its sale price (60, 40 % off 100),
    // counted; the pack of 10 at 180 is more than the 140 left.
    post("api/v3/shop/powerups/list", {}, true);
    // The purchase adds 3 power-ups to the 3 a new player has, hence 6, and its reply already
    // carries the raised sale counter. Asking me/sales afterwards shows that the count was stored
    // and not just put in the reply.
    const Json bought = post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}}, true);
    EXPECT_EQ(bought["cash"], 140);
    EXPECT_EQ(bought["powerup"], 6);
    EXPECT_EQ(bought["status"]["powerups"], 1);
    EXPECT_EQ(post("api/v3/me/sales", {{"campaignId", "local.sale.1"}}, true)["status"]["powerups"], 1) << "kept";
    // Taken after the successful purchase, so the comparison below covers the two refused ones
    // alone.
    const std::string before = stateFile();
    EXPECT_EQ(post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.10"}}, true)["error"], "NotEnoughtCash");
    EXPECT_EQ(post("api/v3/shop/powerups/purchase", {{"productId", "nothing"}}, true)["error"], "ProductNotFound");
    EXPECT_EQ(stateFile(), before) << "refused purchases change nothing";
}

// One sale, one share off everything: the percentages it advertises, the power-up prices it
// names, every priced playlist of the catalogue, the packs of the offer lists (coin and ticket
// packs as sale products of their own, which the store sells at those prices) and the shop
// home's row of the playlists on sale.
TEST_F(ShopEndpointsTest, TheSaleTakesOneShareOffEveryKindOfGoods) {
    const Json sale = post("api/v3/me/campaigns", {}, true)["sales"];
    EXPECT_EQ(sale["saleOffPercents"], Json::parse(R"({"pl":40,"co":40})"));
    EXPECT_EQ(sale["saleTypes"], Json::parse(R"(["co","tkt","pu","pl"])"));
    ASSERT_EQ(sale["packPrices"].size(), 3u);
    // Integer arithmetic: for a pack at 60 instead of 100 this is 100 - 100 * 60 / 100 = 40.
    // `oldPrice` must not be zero, as it is the divisor.
    for (const Json& prices : sale["packPrices"])
        EXPECT_EQ(100 - 100 * prices["price"].get<int>() / prices["oldPrice"].get<int>(), 40) << prices;
    const Json catalogue = post("api/v3/playlist/list", {}, true)["playlists"];
    // The sizes must agree before the loop, because it indexes both arrays with the same `i`.
    // Pairing by index also means the sale names its playlists in catalogue order.
    ASSERT_EQ(sale["salePlaylists"].size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(sale["salePlaylists"][i]["id"], catalogue[i]["genreId"]);
        const int base = catalogue[i]["basePrice"];
        // For a base of 150 and a price of 90 this gives 60 * 100 / 150 = 40. The division drops
        // the fraction, so 91 gives 39 and fails while 89 still gives 40: a sale price may be
        // rounded down a little but not up. The base must not be zero.
        EXPECT_EQ((base - sale["salePlaylists"][i]["price"].get<int>()) * 100 / base, 40) << catalogue[i]["genreId"];
    }

    const Json products = post("store-sandbox/products", {}, false)["products"];
    // Looks up a product's price in the store's own list, which was fetched without a session. A
    // missing product gives -1, which matches no real price and so fails the comparison.
    const auto storePrice = [&](const std::string& productId) {
        for (const Json& product : products)
            if (product["productId"] == productId) return product["price"].get<double>();
        return -1.0;
    };
    // The coin and ticket lists differ only in path, fields and array name, so one loop checks
    // both. The two tuples must have the same type to share an initializer list, which is why
    // Fields is spelled out in each.
    for (const auto& [path, list, fields] :
         {std::tuple{"api/v3/shop/cash/list", "cashList", Fields{{"deviceType", "iOS"}, {"currency", "USD"}}},
          std::tuple{"api/v3/shop/tickets/list", "liveEventItems", Fields{{"deviceType", "iOS"}}}}) {
        const Json packs = post(path, fields, true)[list];
        // Without this an empty list would pass, as the loop would have nothing to check.
        ASSERT_FALSE(packs.empty()) << list;
        for (const Json& pack : packs) {
            const std::string id = pack["productId"];
            ASSERT_TRUE(id.ends_with(".sale")) << id;
            const double price = pack["price"], base = pack["basePrice"];
            // The price has to be 60 % of the base rounded down to a cent. From a base of 4.99 the
            // share is 2.994, so 2.99 passes while 3.00 and 2.98 fail. The 1e-9 absorbs
            // floating-point error when the share is exact.
            EXPECT_LE(price, base * 0.6 + 1e-9) << id;
            EXPECT_GT(price, base * 0.6 - 0.01) << id;
            EXPECT_EQ(storePrice(id), price) << id << " in the store";
            // 5 is the length of ".sale": "coins.pack.500.sale" becomes "coins.pack.500", which
            // the store still has to list at the full price.
            EXPECT_EQ(storePrice(id.substr(0, id.size() - 5)), base) << id << "'s regular product in the store";
        }
    }
    const Json powerups = post("api/v3/shop/powerups/list", {}, true);
    // Cross-multiplying keeps the 60 % test in whole numbers: 60 * 10 equals 100 * 6.
    for (const Json& pack : powerups["powerupList"])
        EXPECT_EQ(pack["price"].get<int>() * 10, pack["oldPrice"].get<int>() * 6) << pack;

    const Json home = post("api/v3/playlist/shop", {}, true);
    ASSERT_TRUE(home.is_array() && !home.empty());
    EXPECT_EQ(home[0]["id"], "OnSale");
    // The row holds as many playlists as the catalogue, since the sale covers them all.
    EXPECT_EQ(home[0]["data"].size(), catalogue.size());
    // A playlist costs its sale price.
    const Json bought = post("api/v3/playlist/purchase", {{"genreId", "101"}}, true);
    EXPECT_EQ(bought["cash"], 200 - 60) << last.body;
}

// Each kind counts its own purchases at a sale price, up to the sale's three: a sale product
// confirmed from the store is credited and counted (its reply says so), a regular one counts
// nothing, and with three made the kind's packs are back at their regular prices, while the
// other kinds stay on sale.
TEST_F(ShopEndpointsTest, EachKindCountsItsSalePurchasesUpToTheLimitThenSellsAtRegularPrices) {
    const Fields cashFields{{"deviceType", "iOS"}, {"currency", "USD"}};
    // This gives the player the coin offers that are bought below. No campaigns request is needed
    // first: the list alone brings the sale packs.
    post("api/v3/shop/cash/list", cashFields, true);
    int transaction = 0;
    // Each call counts up to a new transaction id ("t1", "t2", ...), because a repeated one would
    // be taken as a replay and credit nothing. The receipt has the form the fixture makes the
    // server accept.
    const auto confirm = [&](const std::string& productId) {
        return post("api/v3/shop/purchase/confirm",
                    {{"productId", productId}, {"transactionId", "t" + std::to_string(++transaction)}, {"receipt", "receipt-" + productId}},
                    true);
    };
    const Json first = confirm("coins.pack.500.sale");
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(first["cash"], 200 + 500);
    EXPECT_EQ(first["status"], Json::parse(R"({"coins":1,"tickets":0,"powerups":0})"));
    EXPECT_EQ(confirm("coins.pack.500")["status"]["coins"], 1) << "a regular pack counts nothing";
    EXPECT_EQ(confirm("coins.pack.1500.sale")["status"]["coins"], 2);
    EXPECT_EQ(confirm("coins.pack.500.sale")["status"]["coins"], 3);
    // Four packs so far: 500 on sale, 500 regular, 1500 on sale and 500 on sale, so 200 + 3000 =
    // 3200 coins. Three of them counted, which is the limit.
    EXPECT_EQ(player()["cash"], 200 + 3 * 500 + 1500);

    // The list has to be asked for again to see the change. A regular pack has no `basePrice`, so
    // that member marks a pack as reduced.
    const Json cash = post("api/v3/shop/cash/list", cashFields, true);
    for (const Json& pack : cash["cashList"]) {
        EXPECT_FALSE(pack["productId"].get<std::string>().ends_with(".sale")) << pack;
        EXPECT_FALSE(pack.contains("basePrice")) << pack;
    }
    // A sale product bought before the list changed is still credited, and counts no further.
    EXPECT_EQ(confirm("coins.pack.500.sale")["status"]["coins"], 3);
    // The late sale pack brings the balance to 3700 while the counter stays at 3.
    EXPECT_EQ(player()["cash"], 200 + 4 * 500 + 1500);
    const Json tickets = post("api/v3/shop/tickets/list", {{"deviceType", "iOS"}}, true);
    for (const Json& pack : tickets["liveEventItems"])
        EXPECT_TRUE(pack["productId"].get<std::string>().ends_with(".sale")) << "tickets stay on sale: " << pack;
    // The counters are separate: coins are at their limit, the other two still at zero.
    EXPECT_EQ(post("api/v3/me/sales", {{"campaignId", "local.sale.1"}}, true)["status"],
              Json::parse(R"({"coins":3,"tickets":0,"powerups":0})"));
}

TEST_F(ShopEndpointsTest, TheRefillOfferComesWithThePlayerDataMovesADayOnWhenPassedAndEndsWhenBought) {
    // The whole offer is compared, so a member added to it or left out fails the test as well as a
    // changed value.
    const Json offer = post("api/v3/me/refresh", {}, true)["powerupPack"];
    EXPECT_EQ(offer, Json::parse(R"({"amount":3,"nextTime":1700000000,"price":60,"oldPrice":120,"productId":"powerups.refill.3"})"));
    const Json passed = post("api/v3/shop/powerups/offer-ping", {}, true)["powerupPack"];
    // Exactly 86400 seconds after the first `nextTime`. The refresh that follows returns the same
    // offer, so the move is stored and a refresh does not shift it again.
    EXPECT_EQ(passed["nextTime"], 1'700'086'400);
    EXPECT_EQ(post("api/v3/me/refresh", {}, true)["powerupPack"], passed);
    // The refill can be bought without asking for the power-up list first, unlike the packs. It
    // costs 60 of the 200 coins.
    const Json bought = post("api/v3/shop/powerups/purchase", {{"productId", "powerups.refill.3"}}, true);
    EXPECT_EQ(bought["cash"], 140);
    EXPECT_TRUE(bought["powerupPack"].is_null());
    EXPECT_EQ(bought["status"]["powerups"], 0) << "the refill is not a sale-price pack";
    EXPECT_TRUE(post("api/v3/me/refresh", {}, true)["powerupPack"].is_null());
    // A ping after the purchase must not bring the offer back; it still answers, with null.
    EXPECT_TRUE(post("api/v3/shop/powerups/offer-ping", {}, true)["powerupPack"].is_null());
    EXPECT_EQ(post("api/v3/shop/powerups/offer-ping", {}, false)["error"], "AUTHENTICATION_FAILED");
}

}  // namespace
}  // namespace qx::localserver
