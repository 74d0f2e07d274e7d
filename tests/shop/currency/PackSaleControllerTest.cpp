/*
 * Covers the pack sale controller: when a sale runs, what it answers about colour, percentages,
 * prices and purchases left, when it refreshes the shop, and which interstitial it shows. A test
 * hands a sale to updateSale, and purchase counts to updateSaleStatus or through a fetched reply.
 * It then sets the server clock with at() or advances the loop, and reads the getters, the
 * fixture's log and the requests sent. The last two tests cover the countdown text, which uses the
 * device clock, and the check for a pack with a reduced price.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "shop/Playlist.h"
#include "shop/currency/PackSale.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleInfo.h"
#include "shop/currency/PackSaleUtil.h"
#include "support/FakeScreenManager.h"
#include "support/RecordingScreen.h"
#include "support/SessionFixture.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
constexpr double START = 1700000100;
// The sale lasts 3600 s, which the time steps in the refresh tests are worked out from.
constexpr double END = 1700003700;

Value parse(const std::string& json) { return Json::parse(json).getRight(); }

// A sale of those kinds from START to END with the extra keys.
Value sale(std::initializer_list<const char*> kinds, std::initializer_list<ValueObject::Entry> extra = {}) {
    Value types = Value::list();
    for (const char* kind : kinds) types.push(Value(kind));
    Value s = Value::object({{"id", "sale-1"}, {"saleTypes", types}, {"startDate", START}, {"endDate", END}});
    // Set after the defaults, so an extra key such as startDate replaces the value given above.
    for (const auto& [key, value] : extra) s.set(key, value);
    return s;
}

PlaylistPtr playlist(const std::string& id, int basePrice) {
    return Playlist::fromObject(Value::object({{"id", id}, {"basePrice", basePrice}}));
}

// The sale controller on the session's scripted transport with a server clock the test sets,
// the fake shop and interstitial controllers writing into the fixture's log.
class PackSaleControllerTest : public test::SessionFixture {
protected:
    // The controller under test finds the screen manager through this global. It is taken out
    // again in the destructor, whose body runs while screens still exists.
    PackSaleControllerTest() { IScreenManager::install(&screens); }
    ~PackSaleControllerTest() override { IScreenManager::install(nullptr); }

    // The server clock stands at that second (and the loop's clock keeps it running).
    static void at(double seconds) { TimeUtil::setServerTime(seconds); }
    // The log's calls of that prefix, then forgets the log.
    Strings take(const std::string& prefix) {
        Strings out = logged(prefix);
        log.clear();
        return out;
    }
    // The dispatched text is the same each time, so it is the signal itself and not a new id that
    // makes the next interstitial due.
    void startNewTrackingSession() { TrackingService::instance().sessionStarted.dispatch("s"); }

    test::FakeScreenManager screens;
    PackSaleController controller;
};

TEST_F(PackSaleControllerTest, WithoutASaleEveryQueryGivesItsDefault) {
    // With no sale at all, started is false and ended is true. That differs from a sale still to
    // come, which has neither started nor ended.
    EXPECT_FALSE(controller.hasSaleStarted());
    EXPECT_TRUE(controller.hasSaleEnded());
    EXPECT_TRUE(controller.hasSaleForCoinsEnded());
    EXPECT_TRUE(controller.hasSaleForTicketsEnded());
    EXPECT_TRUE(controller.hasSaleForPowerUpsEnded());
    EXPECT_EQ(controller.getPercentageOffForCoins(), 30);
    EXPECT_EQ(controller.getPercentageOffForTickets(), 30);
    EXPECT_EQ(controller.getPercentageOffForPowerups(), 50);
    EXPECT_EQ(controller.getPercentageOffForPlaylists(), 25);
    EXPECT_EQ(controller.getSalePurchasesLeftForCoins(), 0);
    EXPECT_FALSE(controller.isMaxPurchaseSale());
    EXPECT_FALSE(controller.getSaleTitle());
    EXPECT_EQ(controller.getSaleColorString(), "0x0030DC");
    EXPECT_EQ(controller.getStartSaleTimestampInSec(), 0);
    EXPECT_EQ(controller.getCurrentPlaylistPrice(*playlist("p", 100)), 100);
    // The default 0x0030DC is split into 0, 0x30 = 48 and 0xDC = 220 as offsets. With the
    // multipliers at 0 nothing of the art's own colour remains, which makes the tint solid.
    const ColorTransform tint = controller.getSaleColor();
    EXPECT_EQ((std::vector<double>{tint.redMultiplier, tint.greenMultiplier, tint.blueMultiplier}),
              (std::vector<double>{0, 0, 0}));
    EXPECT_EQ((std::vector<double>{tint.redOffset, tint.greenOffset, tint.blueOffset}), (std::vector<double>{0, 48, 220}));
    EXPECT_FALSE(controller.displayInterstitialIfNeeded());
}

TEST_F(PackSaleControllerTest, TheSaleRunsAfterItsStartSecondUpToAndIncludingItsEndSecond) {
    struct Case {
        double now;
        bool running;
        bool ended;
    };
    // The fractions of both dates are dropped, so the sale starts at START and ends at END
    // exactly.
    controller.updateSale(sale({"co"}, {{"startDate", START + 0.7}, {"endDate", END + 0.9}}));
    // The start is exclusive and the end inclusive. At END + 0.99 the sale still runs although END
    // + 0.9 has passed, so the clock is cut to whole seconds too; only END + 1 ends it.
    for (const Case& c : std::vector<Case>{{START - 1, false, false},
                                           {START, false, false},
                                           {START + 1, true, false},
                                           {END, true, false},
                                           {END + 0.99, true, false},
                                           {END + 1, false, true}}) {
        SCOPED_TRACE(c.now);
        at(c.now);
        EXPECT_EQ(controller.hasSaleStarted(), c.running);
        EXPECT_EQ(controller.hasSaleEnded(), c.ended);
    }
    EXPECT_EQ(controller.getStartSaleTimestampInSec(), static_cast<std::int64_t>(START));
    EXPECT_EQ(controller.getEndSaleTimestampInSec(), static_cast<std::int64_t>(END));
}

TEST_F(PackSaleControllerTest, TheTintTakesTheArtsGreyToTheSaleColour) {
    struct Case {
        const char* color;
        std::vector<double> offsets;
    };
    // The offset is the sale colour less the art's grey 8E8786, which is 142, 135, 134. FF8800 is
    // 255, 136, 0 and so gives 113, 1, -134, and the grey itself gives no change. Text that is no
    // hex number counts as black, hence the bare negative grey.
    for (const Case& c : std::vector<Case>{{"#FF8800", {113, 1, -134}},
                                           {"0xFF8800", {113, 1, -134}},
                                           {"#8E8786", {0, 0, 0}},
                                           {"red", {-142, -135, -134}},
                                           {"#", {-142, -135, -134}}}) {
        SCOPED_TRACE(c.color);
        controller.updateSale(sale({"co"}, {{"color", c.color}}));
        const ColorTransform tint = controller.getSaleColor();
        EXPECT_EQ((std::vector<double>{tint.redOffset, tint.greenOffset, tint.blueOffset}), c.offsets);
        // Multipliers of 1 keep the art's light and dark parts; the colour is merely shifted by
        // the offsets.
        EXPECT_EQ((std::vector<double>{tint.redMultiplier, tint.greenMultiplier, tint.blueMultiplier,
                                       tint.alphaMultiplier, tint.alphaOffset}),
                  (std::vector<double>{1, 1, 1, 1, 0}));
        // The text comes back as it was sent, prefix included, even where it could not be read as
        // a colour.
        EXPECT_EQ(controller.getSaleColorString(), c.color);
    }
    // A sale without a colour keeps the default solid tint.
    controller.updateSale(sale({"co"}));
    EXPECT_EQ(controller.getSaleColor(), ColorTransform::tint(0x0030DC, 1));
    EXPECT_EQ(controller.getSaleColorString(), "0x0030DC");
}

TEST_F(PackSaleControllerTest, ThePowerUpPercentageIsTheBestSavingOfThePackPrices) {
    struct Case {
        const char* name;
        Value packPrices;
        int percent;
    };
    const std::string two = R"([{"price":50,"oldPrice":100},{"price":60,"oldPrice":200}])";
    // The saving is (oldPrice - price) / oldPrice in percent, cut down and not rounded. 50 of 100
    // saves 50 and 60 of 200 saves 70, so the first row gives 70, and 1 of 3 gives 66. Prices lose
    // their fractions first: 1.9 of 4.9 becomes 1 of 4, or 75, where the exact figures would give
    // 61. The list may also come as JSON text, and with no usable pack the default of 50 applies.
    const std::vector<Case> cases = {
        {"two packs", parse(two), 70},
        {"a third", parse(R"([{"price":1,"oldPrice":3}])"), 66},
        {"as JSON text", Value(two), 70},
        {"a third as text", Value(R"([{"price":1,"oldPrice":3}])"), 66},
        {"no oldPrice skipped", parse(R"([{"price":1},{"price":10,"oldPrice":20}])"), 50},
        {"fractions dropped", parse(R"([{"price":1.9,"oldPrice":4.9}])"), 75},
        {"empty", parse("[]"), 50},
        {"not JSON", Value("[{price"), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.updateSale(sale({"pu"}, {{"packPrices", c.packPrices}}));
        EXPECT_EQ(controller.getPercentageOffForPowerups(), c.percent);
    }
}

TEST_F(PackSaleControllerTest, APackPricesTextThatIsNotJsonIsLogged) {
    Logger::init(LogLevel::INFO, LogLevel::ERROR);
    // Emptied right before the update, so the line found below can only come from this sale.
    console.clear();
    controller.updateSale(sale({"pu"}, {{"packPrices", "not json"}}));
    bool found = false;
    for (const auto& line : console) found = found || line.find("bad JSON format in data.packPrices") != std::string::npos;
    EXPECT_TRUE(found);
    // The bad text is also reported once through the client log, not just on the console.
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

TEST_F(PackSaleControllerTest, PercentagesTitleAndPlaylistPrices) {
    // The ticket percentage is read under the co key. A value under tkt is not looked at, and the
    // default of 30 stays.
    controller.updateSale(sale({"tkt"}, {{"saleOffPercents", parse(R"({"co":40})")}}));
    EXPECT_EQ(controller.getPercentageOffForTickets(), 40);
    controller.updateSale(sale({"tkt"}, {{"saleOffPercents", parse(R"({"tkt":40})")}}));
    EXPECT_EQ(controller.getPercentageOffForTickets(), 30);

    // Playlist a drops from 100 to 70, which is 30 percent off, and b to 67, which is 33. z has a
    // sale price but a base price of 0, and the percentage must then be 0 instead of a division by
    // zero. c is not in the list and keeps its base price.
    controller.updateSale(sale({"pl"}, {{"localizedText", parse(R"({"xx":"Other","en":"Big sale"})")},
                                        {"salePlaylists", parse(R"([{"id":"a","price":70},{"id":"b","price":67},{"id":"z","price":5}])")}}));
    EXPECT_EQ(controller.getSaleTitle(), std::optional<std::string>("Big sale"));
    const PlaylistPtr a = playlist("a", 100), b = playlist("b", 100), free = playlist("z", 0), other = playlist("c", 100);
    // The sale does not run in its start second, so the listed price must not apply until one
    // second later.
    at(START);
    EXPECT_FALSE(controller.isPlaylistOnSale(*a));
    EXPECT_EQ(controller.getCurrentPlaylistPrice(*a), 100);
    at(START + 1);
    EXPECT_TRUE(controller.isPlaylistOnSale(*a));
    EXPECT_EQ(controller.getCurrentPlaylistPrice(*a), 70);
    EXPECT_EQ(controller.getPercentOffPlaylistPrice(*a), 30);
    EXPECT_EQ(controller.getPercentOffPlaylistPrice(*b), 33);
    EXPECT_EQ(controller.getPercentOffPlaylistPrice(*free), 0);
    EXPECT_FALSE(controller.isPlaylistOnSale(*other));
    EXPECT_EQ(controller.getPercentOffPlaylistPrice(*other), 0);
    // Once the sale is over the base price returns by itself, without another update.
    at(END + 1);
    EXPECT_EQ(controller.getCurrentPlaylistPrice(*a), 100);
}

TEST_F(PackSaleControllerTest, ALimitedSaleClosesEachKindWhenItsPurchasesAreUsedUp) {
    at(START + 10);
    controller.updateSale(sale({"co", "tkt", "pu"}, {{"maxPurchases", 3}}));
    // Of 3 allowed purchases coins have used 3, tickets 1 and power-ups, which the reply leaves
    // out, none. That leaves 0, 2 and 3, and just the coin sale is closed.
    controller.updateSaleStatus(parse(R"({"status":{"coins":3,"tickets":1}})"));
    EXPECT_TRUE(controller.hasSaleForCoinsEnded());
    EXPECT_FALSE(controller.hasSaleForTicketsEnded());
    EXPECT_FALSE(controller.hasSaleForPowerUpsEnded());
    EXPECT_EQ(controller.getSalePurchasesLeftForTickets(), 2);
    EXPECT_EQ(controller.getSalePurchasesLeftForPowerUps(), 3);
    int updates = 0;
    controller.saleStatusUpdated.add([&] { ++updates; });
    // A reply without the status wrapper is accepted too, and it replaces the whole status:
    // tickets are back at 3 because they are not named. 5 used of 3 gives 0 left, not -2.
    // Listeners are told once for each reply.
    controller.updateSaleStatus(parse(R"({"coins":5})"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(controller.getSalePurchasesLeftForCoins(), 0);
    EXPECT_EQ(controller.getSalePurchasesLeftForTickets(), 3);
}

TEST_F(PackSaleControllerTest, AScheduledSaleRefreshesTwoSecondsAfterItsStartAndExactlyAtItsEnd) {
    at(START - 100);
    controller.updateSale(sale({"co"}));
    log.clear();
    // The clock reaches START + 1, where nothing may happen yet; the refresh comes one second
    // later, when the sale is surely running.
    loop().advance(101 * 1000);
    EXPECT_EQ(take("ShopController"), Strings{});
    loop().advance(1000);
    EXPECT_EQ(take("ShopController"), Strings{"ShopController.refreshOffersListsIfNecessary:cache,forced"});
    // From START + 2 this leads to END - 1. One more second reaches END itself, where the second
    // refresh falls due, and the following 100 s show that no other comes.
    loop().advance((END - START - 3) * 1000);
    EXPECT_EQ(take("ShopController"), Strings{});
    loop().advance(1000);
    EXPECT_EQ(take("ShopController"), Strings{"ShopController.refreshOffersListsIfNecessary:cache,forced"});
    loop().advance(100 * 1000);
    EXPECT_EQ(take("ShopController"), Strings{});
}

TEST_F(PackSaleControllerTest, NoSaleCancelsOnlyTheStartRefresh) {
    at(START - 100);
    controller.updateSale(sale({"co"}));
    // Dropping the sale takes back the refresh at the start but leaves the one at the end in
    // place.
    controller.updateSale(Value());
    log.clear();
    // This stops exactly at END, so the single entry is the end refresh; an uncancelled start
    // refresh would have made it two.
    loop().advance((END - START + 100) * 1000);
    EXPECT_EQ(take("ShopController"), Strings{"ShopController.refreshOffersListsIfNecessary:cache,forced"});
}

TEST_F(PackSaleControllerTest, ARunningSaleWhoseLimitChangedRefreshesAtOnce) {
    at(START + 10);
    controller.updateSale(sale({"co"}, {{"maxPurchases", 2}}));
    log.clear();
    // The same sale with the same limit again changes nothing: no shop refresh and no status
    // request, and the first update sent no request either.
    controller.updateSale(sale({"co"}, {{"maxPurchases", 2}}));
    EXPECT_EQ(take("ShopController"), Strings{});
    EXPECT_EQ(requestsTo("api/v3/me/sales"), 0);
    // A new limit makes the known purchase counts stale, so the shop is refreshed and the status
    // is fetched for this sale and player.
    controller.updateSale(sale({"co"}, {{"maxPurchases", 3}}));
    EXPECT_EQ(take("ShopController"), Strings{"ShopController.refreshOffersListsIfNecessary:cache,forced"});
    EXPECT_EQ(requestsTo("api/v3/me/sales"), 1);
    EXPECT_EQ(fieldOf("api/v3/me/sales", "campaignId"), std::optional<std::string>("sale-1"));
    EXPECT_EQ(fieldOf("api/v3/me/sales", "userId"), std::optional<std::string>(ME));
    // The end refresh of a running sale comes 2 s after the end; an unlimited sale fetches no
    // status.
    controller.updateSale(sale({"co"}, {{"maxPurchases", 0}}));
    log.clear();
    // From START + 10 this leads to END + 1, still without a refresh. The next second brings
    // exactly one, although the sale was updated four times.
    loop().advance((END - START - 10 + 1) * 1000);
    EXPECT_EQ(take("ShopController"), Strings{});
    loop().advance(1000);
    EXPECT_EQ(take("ShopController"), Strings{"ShopController.refreshOffersListsIfNecessary:cache,forced"});
    EXPECT_EQ(requestsTo("api/v3/me/sales"), 1);
}

TEST_F(PackSaleControllerTest, TheStatusFetchAppliesItsReplyOrFailsWithoutTouchingTheStatus) {
    controller.updateSale(sale({"co"}, {{"maxPurchases", 4}}));
    struct Case {
        const char* name;
        std::string body;
        bool succeeds;
        std::string error;
        int coinsLeft;
    };
    // The rows build on each other, since the status carries over. Both failures leave all 4
    // purchases; then 1 used leaves 3 and 2 used leaves 2. A body that is JSON but holds an error
    // key counts as a failure as well.
    const std::vector<Case> cases = {
        {"error", R"({"error":"NoSale"})", false, "NoSale", 4},
        {"not JSON", "<html>", false, "Couldn't parse JSON data.", 4},
        {"status member", R"({"status":{"coins":1,"tickets":2,"powerups":3}})", true, "", 3},
        {"flat", R"({"coins":2})", true, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuturePtr future = controller.fetchSaleSatus("sale-1");
        http.last().respond(c.body);
        loop().flush();
        ASSERT_TRUE(future->isComplete());
        EXPECT_EQ(future->isSuccess(), c.succeeds);
        if (!c.succeeds) { EXPECT_EQ(future->result()->getLeft().toText(), c.error); }
        EXPECT_EQ(controller.getSalePurchasesLeftForCoins(), c.coinsLeft);
    }
    FuturePtr future = controller.fetchSaleSatus("sale-1");
    // A failure without data is tried once more.
    http.last().ioError();
    // The second attempt is sent only after a wait, so the loop has to move on before last() can
    // mean the new request.
    loop().advance(1000);
    http.last().ioError();
    loop().advance(1000);
    EXPECT_TRUE(future->isComplete() && !future->isSuccess());
    // Still the 2 left by the last good reply.
    EXPECT_EQ(controller.getSalePurchasesLeftForCoins(), 2);
}

TEST_F(PackSaleControllerTest, InterstitialsRotateOverTheKindsOncePerTrackingSession) {
    at(START + 10);
    controller.updateSale(sale({"co", "tkt", "pu", "pl"}));
    log.clear();
    Strings shown;
    // Five sessions over four kinds: the fifth comes round to the first kind again. Within a
    // session the second call must be refused, whatever the rotation would show next.
    for (int session = 0; session < 5; ++session) {
        EXPECT_TRUE(controller.displayInterstitialIfNeeded());
        EXPECT_FALSE(controller.displayInterstitialIfNeeded());
        // Drops the class name in front of the dot, so that only the method called is compared.
        for (const std::string& call : take("InterstitialController")) shown.push_back(call.substr(call.find('.') + 1));
        startNewTrackingSession();
    }
    EXPECT_EQ(shown, (Strings{"showStandalonePackSaleInterstitial", "showStandaloneTicketPackSaleInterstitial",
                              "showStandalonePowerupPackSaleInterstitial", "showStandalonePlaylistPackSaleInterstitial",
                              "showStandalonePackSaleInterstitial"}));
}

TEST_F(PackSaleControllerTest, UsedUpKindsAreSkippedAndAStepWithNothingToShowStillCounts) {
    at(START + 10);
    controller.updateSale(sale({"co", "tkt"}, {{"maxPurchases", 1}}));
    // The one coin purchase is used up, so the rotation has to pass over coins and start with
    // tickets.
    controller.updateSaleStatus(parse(R"({"coins":1})"));
    log.clear();
    EXPECT_TRUE(controller.displayInterstitialIfNeeded());
    EXPECT_EQ(take("InterstitialController"), Strings{"InterstitialController.showStandaloneTicketPackSaleInterstitial"});
    // Showing an interstitial of a limited sale also asks for its status; the updates before it
    // had sent no request.
    EXPECT_EQ(requestsTo("api/v3/me/sales"), 1);
    startNewTrackingSession();
    controller.updateSaleStatus(parse(R"({"coins":1,"tickets":1})"));
    // With both kinds used up nothing is shown, yet the call returns true and uses up this
    // session's turn, so the next call is refused.
    EXPECT_TRUE(controller.displayInterstitialIfNeeded());
    EXPECT_EQ(take("InterstitialController"), Strings{});
    EXPECT_FALSE(controller.displayInterstitialIfNeeded());
}

TEST_F(PackSaleControllerTest, TheInterstitialIsDueOnlyOnTheHomeListDuringTheSale) {
    test::ScreenStandIns standIns;
    standIns.screen("PvpListScreen");
    standIns.screen("OtherScreen");
    controller.updateSale(sale({"co"}));
    at(START + 10);
    screens.currentScreen = ScreenFactory::create("OtherScreen");
    EXPECT_FALSE(controller.shouldDisplayInterstitial());
    screens.currentScreen = ScreenFactory::create("PvpListScreen");
    EXPECT_TRUE(controller.shouldDisplayInterstitial());
    // All else still holds here, so the start second alone makes the interstitial not due.
    at(START);
    EXPECT_FALSE(controller.shouldDisplayInterstitial());
    at(START + 10);
    // Showing it spends the session's turn, even though the screen and the time still fit.
    controller.displayInterstitialIfNeeded();
    EXPECT_FALSE(controller.shouldDisplayInterstitial());
}

TEST_F(PackSaleControllerTest, TheCountdownReadsTheDeviceClock) {
    TranslationManager::instance().init();
    // 3725 s is 1 h, 2 min and 5 s.
    controller.updateSale(sale({"co"}, {{"endDate", NOW + 3725}}));
    // The server clock plays no part.
    at(NOW + 100000);
    EXPECT_EQ(PackSaleUtil::getTimestampExpirationText(), "01:02:05");
    // 360000 s is exactly 100 hours: the hours run on past two digits and are not turned into
    // days. An end already past, as in the next step, gives zeros and no negative time.
    controller.updateSale(sale({"co"}, {{"endDate", NOW + 360000}}));
    EXPECT_EQ(PackSaleUtil::getTimestampExpirationText(), "100:00:00");
    controller.updateSale(sale({"co"}, {{"endDate", NOW - 5}}));
    EXPECT_EQ(PackSaleUtil::getTimestampExpirationText(), "00:00:00");
}

TEST(PackSaleInfoTest, APackIsOnSaleWhenItHasADifferentNonZeroBasePrice) {
    // The extra parentheses keep each braced initialiser together, as the macro would otherwise
    // split it at its commas. A missing base price counts as not on sale, just like one of 0 or
    // one equal to the price.
    EXPECT_TRUE((PackSaleInfo{0, parse(R"({"price":2,"basePrice":4})"), 0}.isOnSale()));
    EXPECT_FALSE((PackSaleInfo{0, parse(R"({"price":2,"basePrice":2})"), 0}.isOnSale()));
    EXPECT_FALSE((PackSaleInfo{0, parse(R"({"price":2,"basePrice":0})"), 0}.isOnSale()));
    EXPECT_FALSE((PackSaleInfo{0, parse(R"({"price":2})"), 0}.isOnSale()));
}

}  // namespace
}  // namespace qx
