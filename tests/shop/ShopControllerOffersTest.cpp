/*
 * Runs the shop controller's offer refresh against a loopback HTTP server and checks what is
 * requested, when, and what becomes of the replies. A call to refreshOffersListsIfNecessary sends
 * four list requests once the session has started; the replies are kept in the OffersProxy
 * singleton, and coins, power-ups and tickets are pushed on to the popups. Replies arrive
 * asynchronously, so a test scripts them first, triggers the fetch, and waits on the number of
 * requests before it looks at a list. The request and log records grow through a test, so later
 * steps use running totals or a size taken earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/log/ErrorType.h"
#include "core/value/Json.h"
#include "shop/CurrencyManager.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/ShopFixture.h"
#include "support/FakeInAppPurchaseBridge.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;

class ShopControllerOffersTest : public ShopFixture {
protected:
    // The requests of the offer lists, in the order the server got them.
    Texts shopRequests() const {
        Texts out;
        // Other traffic, such as the client logs or the session's own calls, must not disturb the
        // counts, hence the filter on the path prefix.
        for (const std::string& path : paths())
            if (path.rfind("api/v3/shop/", 0) == 0) out.push_back(path);
        return out;
    }
    // Waits until the server got n offer-list requests in all, and lets the replies be read.
    bool untilShopRequests(std::size_t n) {
        // The wait ends at n or more, so a surplus request shows up only in the equality after
        // settle(): with n = 4, a fifth request turns the result false.
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return shopRequests().size() >= n; });
        settle();
        return got && shopRequests().size() == n;
    }
    // One fetch: power-ups, tickets and the VIP offers in any order, then the coins.
    static bool isOneFetch(Texts requests) {
        // The size is checked first, so back() never meets an empty list. Comparing the rest as a
        // set ignores their order, and a path sent twice shrinks the set and fails the match.
        if (requests.size() != 4 || requests.back() != CASH) return false;
        requests.pop_back();
        return std::set<std::string>(requests.begin(), requests.end()) == std::set<std::string>{POWERUPS, TICKETS, VIP};
    }
    // The game-state client logs sent from the entry index from on, as their messages.
    Texts errorsFrom(std::size_t from) const {
        Texts out;
        // The caller takes from as the size of the log before its action; if nothing was added
        // since, the loop does not run and the result is empty.
        for (std::size_t i = from; i < clientLogs.entries.size(); ++i)
            if (clientLogs.entries[i].errorId == ErrorType::ERROR_GAME_STATE_GENERAL.id())
                out.push_back(clientLogs.entries[i].message);
        return out;
    }
};

TEST_F(ShopControllerOffersTest, TheListsAreAskedForAgainOnlyOnceThePeriodHasPassedOnTheAppClock) {
    scriptLists();
    startSession();
    // The first flag asks for the kept lists to be pushed even if a fetch follows; the second
    // forces a fetch inside the period.
    controller->refreshOffersListsIfNecessary(false, false);
    ASSERT_TRUE(untilShopRequests(4));
    EXPECT_TRUE(isOneFetch(shopRequests())) << ::testing::PrintToString(shopRequests());

    // Exactly one period later still counts as inside it, so the total stays at 4. One more
    // millisecond, below, makes the lists outdated and brings it to 8.
    loop().advance(static_cast<TimeMs>(ShopController::OFFERS_REFRESH_PERIOD));
    controller->refreshOffersListsIfNecessary(false, false);
    settle();
    EXPECT_EQ(shopRequests().size(), 4u);

    loop().advance(1);
    controller->refreshOffersListsIfNecessary(false, false);
    ASSERT_TRUE(untilShopRequests(8));

    // After a logout the next call asks again at once.
    OffersProxy::instance().purge();
    // The clock has not been moved since the last fetch, so it is the purge alone that makes the
    // lists due again.
    controller->refreshOffersListsIfNecessary(false, false);
    EXPECT_TRUE(untilShopRequests(12));
}

TEST_F(ShopControllerOffersTest, ACallWithinThePeriodPushesTheKeptListsWhateverItIsAskedForCache) {
    // The session has not started: the first call's fetch waits, the lists stay null.
    controller->refreshOffersListsIfNecessary(false, false);
    EXPECT_EQ(pushes(), Texts{});
    // The first call has already started the period although it could send nothing, so these two
    // calls fall inside it and push the kept nulls, three pushes each.
    controller->refreshOffersListsIfNecessary(false, false);
    controller->refreshOffersListsIfNecessary(true, false);
    const Texts three = {"refreshCoins(null)", "refreshPowerups(null)", "refreshTickets(null)"};
    Texts twice = three;
    twice.insert(twice.end(), three.begin(), three.end());
    EXPECT_EQ(pushes(), twice);
    // An outdated call pushes the kept lists first only when asked to.
    controller->refreshOffersListsIfNecessary(true, true);
    // pushes() holds everything since the start: 3 + 3 from the calls inside the period, and 3
    // more from this one make 9.
    twice.insert(twice.end(), three.begin(), three.end());
    EXPECT_EQ(pushes(), twice);
    settle();
    EXPECT_EQ(shopRequests(), Texts{});
}

TEST_F(ShopControllerOffersTest, FetchesWaitingForTheSessionAllRunWhenItStarts) {
    scriptLists();
    controller->refreshOffersListsIfNecessary(false, false);
    // This call has to be forced, as the one before it has just started the period. The two
    // waiting fetches are not merged, which gives 2 x 4 = 8 requests.
    controller->refreshOffersListsIfNecessary(false, true);
    settle();
    EXPECT_EQ(shopRequests(), Texts{});
    startSession();
    EXPECT_TRUE(untilShopRequests(8));
}

TEST_F(ShopControllerOffersTest, RepliesAreSortedStoredAndPushedAndThePriceBookGetsTheCoinReplyWithTheTickets) {
    scriptLists();
    startSession();
    controller->refreshOffersListsIfNecessary(false, false);
    ASSERT_TRUE(untilShopRequests(4));

    const OffersProxy& offers = OffersProxy::instance();
    // Sorted as plain text, t10 and t100 would come before t2.
    EXPECT_EQ(idsOf(offers.getTicketsList()), (Texts{"t2", "t10", "t100"}));
    EXPECT_EQ(idsOf(offers.getCoinsList()), (Texts{"c1", "c2"}));
    EXPECT_EQ(idsOf(offers.getPowerupsList()), Texts{"p3"});
    // One fetch tells the price book once, with both lists in a single JSON text.
    ASSERT_EQ(prices.setups.size(), 1u);
    const Value told = Json::parse(prices.setups[0]).getRight();
    EXPECT_EQ(idsOf(told["liveEventItems"]), (Texts{"t2", "t10", "t100"}));
    // The price book gets the coins as the server sent them, c2 before c1, while the kept list
    // above is c1, c2. It has to be told before the sort, because its prices decide the order.
    EXPECT_EQ(idsOf(told["cashList"]), (Texts{"c2", "c1"}));
    // Each list reached the popups as it arrived, coins last.
    const Texts seen = pushes();
    // Four requests lead to three pushes: the VIP reply is not pushed. The order of the first two
    // is left open.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "refreshCoins([object Object],[object Object])");
    // The fields: the device type everywhere, the price book's currency on the coins.
    const auto coins = server.requestsTo(CASH);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].field("currency"), "USD");
    EXPECT_EQ(coins[0].field("deviceType"), OffersProxy::getDeviceTypeForOffers());
    EXPECT_EQ(coins[0].field("userId"), "42");
    const auto tickets = server.requestsTo(TICKETS);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].field("deviceType"), OffersProxy::getDeviceTypeForOffers());
    EXPECT_EQ(tickets[0].field("userId"), "42");
}

TEST_F(ShopControllerOffersTest, WithTheStoresPricesTheCoinsAreSortedByThemAndShowTheirTexts) {
    auto store = std::make_shared<FakeInAppPurchaseBridge>();
    store->products = {{"c1", "9,99 €", 9.99, "EUR", "€", ""}, {"c2", "0,99 €", 0.99, "EUR", "€", ""}};
    // The book is not handed to the controller: constructing it is enough to make it the price
    // book in use. The same goes for the second one further down.
    CurrencyManager book(store);
    scriptLists();
    startSession();
    controller->refreshOffersListsIfNecessary(false, false);
    ASSERT_TRUE(untilShopRequests(4));
    const Value coins = OffersProxy::instance().getCoinsList();
    // The store's 0.99 for c2 is below its 9.99 for c1, which reverses the order the dollar prices
    // give.
    EXPECT_EQ(idsOf(coins), (Texts{"c2", "c1"}));
    EXPECT_EQ(book.getPriceForDisplay(coins[0]), "0,99 €");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(coins[1]), 9.99);
    ASSERT_EQ(store->lookups.size(), 1u);
    // A single lookup covers both lists: the coins in reply order, then the tickets already
    // sorted.
    EXPECT_EQ(store->lookups[0].productIds, (Texts{"c2", "c1", "t2", "t10", "t100"}));

    // A failed lookup keeps the dollar prices and their order.
    store->answer = FakeInAppPurchaseBridge::Answer::Failure;
    CurrencyManager failing(store);
    // Forced, because the period of the first fetch is still running.
    controller->refreshOffersListsIfNecessary(false, true);
    ASSERT_TRUE(untilShopRequests(8));
    EXPECT_EQ(idsOf(OffersProxy::instance().getCoinsList()), (Texts{"c1", "c2"}));
    EXPECT_EQ(failing.getPriceForDisplay(OffersProxy::instance().getCoinsList()[0]), "$1.99");
}

TEST_F(ShopControllerOffersTest, TheTicketsCarryTheCurrencyOnlyOutsideTheMobileBuilds) {
    scriptLists();
    startSession();
    prices.currency = "EUR";
    for (const bool mobile : {true, false}) {
        SCOPED_TRACE(mobile);
        GameConstants::isMobile = mobile;
        // Requests of both rounds add up, so the target is relative: 0 + 4 in the first round, 4 +
        // 4 in the second. back() then picks the latest request of a path.
        const std::size_t before = shopRequests().size();
        controller->refreshOffersListsIfNecessary(false, true);
        ASSERT_TRUE(untilShopRequests(before + 4));
        const auto tickets = server.requestsTo(TICKETS);
        EXPECT_EQ(tickets.back().hasField("currency"), !mobile);
        if (!mobile) { EXPECT_EQ(tickets.back().field("currency"), "EUR"); }
        // The coins carry the currency in both rounds, whatever the build.
        EXPECT_EQ(server.requestsTo(CASH).back().field("currency"), "EUR");
    }
}

TEST_F(ShopControllerOffersTest, AFailedTicketRequestSendsTheCoinsAtOnceWithoutTickets) {
    scriptLists();
    // The error comes in the body of a successful HTTP reply and still counts as a failed ticket
    // request.
    server.respond(TICKETS, Response::ok(R"({"error":"LIVE_EVENTS_CLOSED"})"));
    // With the VIP reply held back, a coin request can arrive only if the coins do not wait for
    // the VIP offers.
    server.respond(VIP, Response::held(R"({"shopItem":[]})"));
    startSession();
    controller->refreshOffersListsIfNecessary(false, false);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !server.requestsTo(CASH).empty(); }));
    settle();
    EXPECT_TRUE(OffersProxy::instance().getTicketsList().isNull());
    ASSERT_EQ(prices.setups.size(), 1u);
    // The key is passed on with null instead of being left out.
    EXPECT_TRUE(Json::parse(prices.setups[0]).getRight().has("liveEventItems"));
    EXPECT_TRUE(Json::parse(prices.setups[0]).getRight()["liveEventItems"].isNull());
    server.release(VIP);
    settle();
    // The late VIP reply must not set off a second coin request.
    EXPECT_EQ(server.requestsTo(CASH).size(), 1u);
}

TEST_F(ShopControllerOffersTest, RefusedListsAreLoggedShowTheListErrorAndKeepTheKeptList) {
    struct Case {
        const char* path;
        Response reply;
        Texts errors;
        bool popup;
    };
    // A body that is no JSON logs twice, once for the parse and once for the missing body, while
    // an empty one logs the second message alone. An object with neither error nor list is passed
    // over silently, and the kept list stays.
    const Case cases[] = {
        {POWERUPS, Response::ok("not json"), {"Powerup error :: Wrong data sent", "Powerup error :: No body"}, true},
        {POWERUPS, Response::ok(""), {"Powerup error :: No body"}, true},
        {POWERUPS, Response::ok(R"({"error":"NO_POWERUPS"})"), {"Powerup error :: NO_POWERUPS"}, true},
        {POWERUPS, Response::ok(R"({"other":1})"), {}, false},
        {CASH, Response::ok("<html>"), {"Cash error :: Wrong data sent", "cashlist error :: No body"}, true},
        {CASH, Response::ok(""), {"cashlist error :: No body"}, true},
        {CASH, Response::ok(R"({"error":"NO_COINS"})"), {"cashlist error :: NO_COINS"}, true},
        {TICKETS, Response::ok(R"({"other":1})"), {}, false},
    };
    startSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.reply.body);
        // The good replies go in first and the refused one then replaces its own path; the other
        // way round it would be overwritten.
        scriptLists();
        server.respond(c.path, c.reply);
        OffersProxy& offers = OffersProxy::instance();
        const Value kept = Value::list({Value::object({{"productId", "kept"}, {"amount", 1}})});
        offers.setCoinsList(kept);
        offers.setPowerupsList(kept);
        offers.setTicketsList(kept);
        const std::size_t logs = clientLogs.entries.size();
        const std::size_t popups = host.calls.size();
        const std::size_t before = shopRequests().size();
        controller->refreshOffersListsIfNecessary(false, true);
        // All four requests go out even when one list is refused, since the coins follow the
        // tickets whatever their reply was.
        ASSERT_TRUE(untilShopRequests(before + 4));
        EXPECT_EQ(errorsFrom(logs), c.errors);
        const Texts shown(host.calls.begin() + static_cast<std::ptrdiff_t>(popups), host.calls.end());
        EXPECT_EQ(shown, c.popup ? Texts{"errorPopup:LIST_ERROR_POPUP_TITLE/LIST_ERROR_POPUP_BODY"} : Texts{});
        // The paths are C strings, so one side becomes a std::string to compare the text and not
        // the addresses.
        const Value& list = std::string(c.path) == POWERUPS ? offers.getPowerupsList()
                            : std::string(c.path) == CASH   ? offers.getCoinsList()
                                                            : offers.getTicketsList();
        EXPECT_TRUE(list.sameAs(kept));
    }
}

}  // namespace
}  // namespace qx::test
