/*
 * Exercises what a player spends and receives: playlists and power-up packs bought with coins,
 * races joined with power-ups, and store purchases confirmed by receipt. The tests post a request,
 * then compare the reply with the player's record in the server state, so that a balance is both
 * reported and stored. Refusals are checked by comparing the text of the state file before and
 * after. Power-up packs become available only once their list has been asked for, and a store
 * purchase is identified by its transaction id, which decides between a new credit and a replay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The coin spending and the playlist switches of a signed-up player (200 coins) on a server
// with a data folder.
class SpendingEndpointsTest : public test::SignedUpServerTest {};

// The server's sale runs from its first ask: playlists cost their sale price, 40 % off (150 ->
// 90), and power-up packs too (100 -> 60).
constexpr int SALE_PRICE_102 = 90;
TEST_F(SpendingEndpointsTest, APlaylistBoughtWithCoinsIsOwnedSwitchedOnAndDetailed) {
    Json bought = post("api/v3/playlist/purchase", {{"genreId", "102"}, {"deviceType", "Canvas"}});
    ASSERT_FALSE(last.isError) << last.body;
    // 200 - 90 leaves 110 coins. A bought playlist is switched on at once, with no separate
    // activation request.
    EXPECT_EQ(bought["cash"], 200 - SALE_PRICE_102);
    EXPECT_EQ(bought["genreId"], "102");
    EXPECT_EQ(bought["activated"], true);
    EXPECT_EQ(player()["cash"], 200 - SALE_PRICE_102);
    EXPECT_EQ(player()["genres"]["102"]["activated"], true);

    Json details = post("api/v3/playlist/details", {{"genreId", "102"}, {"songsPerPage", "30"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(details["details"]["genreId"], "102");
    EXPECT_EQ(details["details"]["activated"], true);
    EXPECT_FALSE(details["details"]["songs"].empty());

    // The map goes from playlist id to the wanted state and travels as JSON text in a single form
    // field. The reply repeats the balance, as switching costs nothing.
    Json off = post("api/v3/playlist/activation/batch", {{"activationMap", R"({"102":false})"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(off["cash"], 200 - SALE_PRICE_102);
    EXPECT_EQ(player()["genres"]["102"]["activated"], false);

    // The recommendation skips the owned playlist.
    Json next = post("api/v3/playlist/recommendation/update", {{"action", "none"}});
    // 102 is switched off by now but still owned, so it is ownership and not activation that keeps
    // it out of the recommendation.
    EXPECT_EQ(next["playlistId"], "101");
    EXPECT_TRUE(next["shopCollectionsLastGenerated"].is_number());
}

TEST_F(SpendingEndpointsTest, AtTheTrialPriceAPlaylistCostsHalfAndTheRefusedCoinOfferIsAcknowledged) {
    Json bought = post("api/v3/playlist/purchase", {{"genreId", "102"}, {"purchaseWithTrialPrice", "true"}});
    ASSERT_FALSE(last.isError) << last.body;
    // Half of the regular 150, not of the sale price: 75 coins are taken and 125 left, where half
    // of 90 would leave 155.
    EXPECT_EQ(bought["cash"], 200 - 150 / 2);
    EXPECT_EQ(bought["genreId"], "102");
    // The balance and the playlist hold in the next player data.
    const Json refreshed = post("api/v3/me/refresh", {});
    EXPECT_EQ(refreshed["user"]["cash"], 200 - 150 / 2);
    EXPECT_EQ(player()["genres"]["102"]["activated"], true);

    post("api/v3/shop/cash/offer-ping", {});
    EXPECT_FALSE(last.isError) << last.body;
    EXPECT_EQ(post("api/v3/shop/cash/offer-ping", {}, false)["error"], "AUTHENTICATION_FAILED");
    EXPECT_EQ(player()["cash"], 200 - 150 / 2) << "the ping changes no balance";
}

TEST_F(SpendingEndpointsTest, RefusedPurchasesAndSwitchesChangeNothing) {
    // Sets the scene for the table below: 102 is owned and switched on, and 110 coins remain.
    post("api/v3/playlist/purchase", {{"genreId", "102"}});
    ASSERT_FALSE(last.isError);
    // Taken once for the whole table, so each row is held against the state right after the
    // purchase.
    const std::string before = stateFile();
    struct Case {
        const char* path;
        Fields fields;
        const char* error;
    };
    // The rows rely on that state: switching 102 on asks for what it already is, and 103 cannot be
    // switched because it is not owned. "[1]" is valid JSON but not a map. The power-up pack is
    // refused because this player never asked for the list that stores the offers.
    const std::vector<Case> cases = {
        {"api/v3/playlist/purchase", {{"genreId", "102"}}, "GenreAlreadyOwned"},
        {"api/v3/playlist/purchase", {{"genreId", "103"}}, "NotEnoughtCash"},
        // 180 coins (103 on sale) with 110 left; the free offer without a token is a coin purchase.
        {"api/v3/playlist/purchase", {{"genreId", "103"}, {"purchasedWithFreeOffer", "true"}}, "NotEnoughtCash"},
        {"api/v3/playlist/purchase", {{"genreId", "nope"}}, "GenreNotAvailable"},
        {"api/v3/playlist/activation/batch", {{"activationMap", R"({"102":true})"}}, "GenreAlreadyInAskedState"},
        {"api/v3/playlist/activation/batch", {{"activationMap", R"({"103":true})"}}, "GenreNotAvailable"},
        {"api/v3/playlist/activation/batch", {{"activationMap", "[1]"}}, "INVALID_INPUT"},
        {"api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}}, "ProductNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.error);
        const Json reply = post(c.path, c.fields);
        EXPECT_TRUE(last.isError);
        EXPECT_EQ(reply["error"], c.error);
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(SpendingEndpointsTest, APowerUpPackOfThePlayersOffersIsBoughtWithCoins) {
    // Needed before the purchase, since a pack that is not among the player's stored offers is
    // answered with ProductNotFound.
    post("api/v3/shop/powerups/list", {});
    Json bought = post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(bought["cash"], 200 - 60);
    EXPECT_EQ(bought["powerup"], 6);
    // `contains` has to come first: on a Json that is not const, operator[] inserts a null for a
    // missing key, so is_null() alone would pass even if the reply left the member out.
    EXPECT_TRUE(bought.contains("powerupPack"));
    EXPECT_TRUE(bought["powerupPack"].is_null());
    // 180 at the sale price, 140 left.
    post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.10"}});
    EXPECT_EQ(Json::parse(last.body)["error"], "NotEnoughtCash");
    EXPECT_EQ(player()["cash"], 200 - 60);
}

TEST_F(SpendingEndpointsTest, JoiningARereleasesRaceCostsFivePowerUpsOnce) {
    // 3 power-ups at the start: too few.
    post("api/v3/playlist/mastery/reset", {{"playlistId", "103"}});
    EXPECT_EQ(Json::parse(last.body)["error"], "INSUFFICIENT_FUNDS");
    post("api/v3/shop/powerups/list", {});
    post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
    // 3 at the start and 3 from the pack. The test stops here on any other number, because the
    // joining below needs 5 and the later checks expect 1 left.
    ASSERT_EQ(player()["powerups"], 6);
    Json list = post("api/v3/playlist/list", {});
    for (const Json& record : list["playlists"])
        if (record["genreId"] == "103") {
            EXPECT_EQ(record["isRerelease"], true);
            EXPECT_EQ(record["hasJoinedMasteryRace"], false);
        }
    // The details carry a `race` only after joining, so its absence here gives meaning to the
    // check of the rank below.
    EXPECT_FALSE(post("api/v3/playlist/details", {{"genreId", "103"}}).contains("race"));

    Json joined = post("api/v3/playlist/mastery/reset", {{"playlistId", "103"}});
    ASSERT_FALSE(last.isError) << last.body;
    // 6 - 5 = 1.
    EXPECT_EQ(joined["powerups"], 1);
    EXPECT_EQ(player()["powerups"], 1);
    Json details = post("api/v3/playlist/details", {{"genreId", "103"}});
    EXPECT_EQ(details["race"]["user"]["rank"], 1);
    EXPECT_TRUE(details["race"].contains("global"));
    list = post("api/v3/playlist/list", {});
    for (const Json& record : list["playlists"])
        if (record["genreId"] == "103") {
            EXPECT_EQ(record["hasJoinedMasteryRace"], true);
        }

    struct Case {
        const char* playlist;
        const char* error;
    };
    // With 1 power-up left the player could not pay for another race, yet none of these answers is
    // INSUFFICIENT_FUNDS: the playlist and the earlier join are checked ahead of the balance.
    for (const Case& c : {Case{"103", "already_reset"}, Case{"101", "not_rereleased"}, Case{"999", "GenreNotAvailable"}}) {
        post("api/v3/playlist/mastery/reset", {{"playlistId", c.playlist}});
        EXPECT_EQ(Json::parse(last.body)["error"], c.error) << c.playlist;
    }
    EXPECT_EQ(player()["powerups"], 1);
}

TEST_F(SpendingEndpointsTest, AnotherPlayersPlaylistRecordsAreListedByPlaylist) {
    post("api/v3/playlist/purchase", {{"genreId", "102"}});
    ASSERT_FALSE(last.isError);
    Json records = post("api/v3/profile/playlists", {{"profileId", userId}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(records["genres"]["102"]["activated"], true);
    // The records are an object keyed by playlist id, and a playlist that was bought but not
    // played stands at level 0.
    EXPECT_EQ(records["genres"]["102"]["level"], 0);
    post("api/v3/profile/playlists", {{"profileId", "nobody"}});
    EXPECT_EQ(Json::parse(last.body)["error"], "UnknownUser");
}

}  // namespace
}  // namespace qx::localserver

namespace qx::localserver {
namespace {

TEST_F(SpendingEndpointsTest, AStorePurchaseOfACoinOrTicketPackIsCreditedOncePerTransaction) {
    post("api/v3/shop/cash/list", {{"deviceType", "iOS"}, {"currency", "USD"}});
    post("api/v3/shop/tickets/list", {{"deviceType", "iOS"}});
    // The balance is read just before the purchase, so the checks measure the difference and do
    // not depend on the starting amount.
    const int coins = player()["cash"];
    Json reply = post("api/v3/shop/purchase/confirm",
                      {{"productId", "coins.pack.500"}, {"transactionId", "t1"}, {"receipt", "receipt-coins.pack.500"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reply["credited"], true);
    EXPECT_EQ(reply["cash"], coins + 500);
    // The same transaction again credits nothing.
    reply = post("api/v3/shop/purchase/confirm",
                 {{"productId", "coins.pack.500"}, {"transactionId", "t1"}, {"receipt", "receipt-coins.pack.500"}});
    // A replay is no error: it is answered with the current balance, still only 500 above the
    // start, so a client that missed the first answer can send the same confirmation again.
    EXPECT_EQ(reply["cash"], coins + 500);
    reply = post("api/v3/shop/purchase/confirm",
                 {{"productId", "tickets.pack.10"}, {"transactionId", "t2"}, {"receipt", "receipt-tickets.pack.10"}});
    EXPECT_EQ(reply["tickets"]["balance"], player()["tickets"]);
    // A bad receipt or an unknown product credits nothing.
    const std::string before = stateFile();
    // The product is real and the transaction new, so the receipt is the only thing wrong. The
    // next request turns this round: its receipt fits the product id, but no such product exists.
    EXPECT_EQ(post("api/v3/shop/purchase/confirm",
                   {{"productId", "coins.pack.500"}, {"transactionId", "t3"}, {"receipt", "forged"}})["error"],
              "INVALID_RECEIPT");
    EXPECT_EQ(post("api/v3/shop/purchase/confirm",
                   {{"productId", "nothing"}, {"transactionId", "t4"}, {"receipt", "receipt-nothing"}})["error"],
              "ProductNotFound");
    EXPECT_EQ(stateFile(), before);
}

}  // namespace
}  // namespace qx::localserver

namespace qx::localserver {
namespace {

// The bundle is offered through the player data and not through a list, so the test takes its
// product id and contents from the refresh reply instead of fixing them here.
TEST_F(SpendingEndpointsTest, TheBundleOfThePlayerDataIsCreditedOnceAndThenGone) {
    const Json offered = post("api/v3/me/refresh", {})["globalPack"];
    ASSERT_TRUE(offered.is_object()) << last.body;
    EXPECT_EQ(offered["globalId"], "global.pack.new");
    EXPECT_GT(offered["offerExpiration"].get<std::int64_t>(), 0);
    EXPECT_TRUE(offered["equivalent"].is_object());
    const std::string productId = offered["productId"];
    // The three balances are read before the purchase. value() falls back to 0 for a balance the
    // record does not hold.
    const int coins = player().value("cash", 0);
    const int tickets = player().value("tickets", 0);
    const int powerups = player().value("powerups", 0);
    Json reply = post("api/v3/shop/purchase/confirm",
                      {{"productId", productId}, {"transactionId", "b1"}, {"receipt", "receipt-" + productId}});
    ASSERT_FALSE(last.isError) << last.body;
    // All three kinds are credited by one confirmation. The key is "powerUps" in the bundle's
    // items but "powerups" in the reply and in the player's record.
    EXPECT_EQ(reply["cash"], coins + offered["items"]["coins"].get<int>());
    EXPECT_EQ(reply["tickets"]["balance"], tickets + offered["items"]["tickets"].get<int>());
    EXPECT_EQ(reply["powerups"], powerups + offered["items"]["powerUps"].get<int>());
    // The member disappears altogether, unlike `powerupPack`, which stays in the reply as null.
    EXPECT_FALSE(post("api/v3/me/refresh", {}).contains("globalPack")) << "a bought bundle is not offered again";
    // Another transaction of the same product is refused, the replay of the first credits nothing.
    EXPECT_EQ(post("api/v3/shop/purchase/confirm",
                   {{"productId", productId}, {"transactionId", "b2"}, {"receipt", "receipt-" + productId}})["error"],
              "ProductNotFound");
    reply = post("api/v3/shop/purchase/confirm",
                 {{"productId", productId}, {"transactionId", "b1"}, {"receipt", "receipt-" + productId}});
    // The replay of "b1" is answered although the bundle is gone and "b2" was refused, so a known
    // transaction has to be recognised before the product is looked up. Checking the product first
    // would turn a repeated confirmation into an error.
    EXPECT_EQ(reply["cash"], coins + offered["items"]["coins"].get<int>());
}

}  // namespace
}  // namespace qx::localserver

namespace qx::localserver {
namespace {

TEST_F(SpendingEndpointsTest, AMonthlyVipSubscriptionIsCreditedOnceTheFreeMonthOnlyOnceAndAPaidMonthExtendsIt) {
    const Json items = post("api/v3/shop/vip/list", {{"stores", R"(["AppStore"])"}, {"appBuildKind", "qx2_dev"}})["shopItem"];
    ASSERT_FALSE(last.isError) << last.body;
    std::string trial, monthly;
    // The store's product ids are looked up by offer id, so the test does not depend on the order
    // of the list or on the ids used for this store and build.
    for (const Json& item : items) {
        if (item["id"] == "vono.vip.1month_trial") trial = item["storeId"];
        if (item["id"] == "vono.vip.1month") monthly = item["storeId"];
    }
    // Stops here if an offer was not found, as the confirmations below would otherwise be sent
    // with an empty product id.
    ASSERT_FALSE(trial.empty());
    ASSERT_FALSE(monthly.empty());
    // The transaction id is passed in, not counted up, because the test has to repeat one of them
    // on purpose.
    const auto confirm = [&](const std::string& product, const std::string& transaction) {
        return post("api/v3/shop/purchase/confirm",
                    {{"productId", product}, {"transactionId", transaction}, {"receipt", "receipt-" + product}});
    };
    Json reply = confirm(trial, "v1");
    ASSERT_FALSE(last.isError) << last.body;
    const Json vip = reply["vip"];
    EXPECT_EQ(vip["isActive"], true);
    EXPECT_EQ(vip["canUseTrial"], false);
    EXPECT_EQ(vip["subscription"]["state"], "active");
    EXPECT_EQ(vip["subscription"]["isTrial"], true);
    // The next bill falls due at the moment the free month ends.
    EXPECT_EQ(vip["subscription"]["nextBillDate"], vip["endDate"]);
    EXPECT_TRUE(vip["subscription"]["storeUrl"].get<std::string>().starts_with("https://"));
    EXPECT_EQ(player()["vip"], vip) << "kept for the next player data";
    // Replayed, it extends nothing; the free month is not given twice.
    EXPECT_EQ(confirm(trial, "v1")["vip"]["endDate"], vip["endDate"]);
    // "v2" is a new transaction, so this is not a replay: it is refused because the first trial
    // has used up the free month, as `canUseTrial` already showed.
    EXPECT_EQ(confirm(trial, "v2")["error"], "TRIAL_NOT_AVAILABLE");
    const Json paid = confirm(monthly, "v3")["vip"];
    // The paid month of 30 * 86400 = 2592000 seconds is added to the end of the trial and not to
    // the current time, so buying early loses none of the free days. The subscription stops
    // counting as a trial right away.
    EXPECT_EQ(paid["endDate"].get<std::int64_t>(), vip["endDate"].get<std::int64_t>() + 30 * 86400);
    EXPECT_EQ(paid["subscription"]["isTrial"], false);
}

}  // namespace
}  // namespace qx::localserver
