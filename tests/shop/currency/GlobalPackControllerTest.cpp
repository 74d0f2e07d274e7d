/*
 * Checks how GlobalPack reads a bundle and prices it from the store, and how GlobalPackController
 * holds one bundle until an empty reply, its expiry or an explicit clearing drops it. Bundles go
 * in through updatePack, the loop's clock is moved by hand, and results are read from the held
 * bundle, hasOfferEnded and the carousel fake's log. Expirations count from the same epoch the
 * fixture gives the loop, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "shop/currency/GlobalPack.h"
#include "shop/currency/GlobalPackController.h"
#include "support/CoreFixture.h"
#include "support/FakeCarouselController.h"
#include "support/FakeCurrencyManager.h"

namespace qx::test {
namespace {

constexpr double NOW = 1'800'000'000;

class GlobalPackControllerTest : public CoreFixture {
protected:
    GlobalPackControllerTest() { loop().setEpochMs(NOW * 1000); }

    // expiresIn is in seconds and may be fractional or negative: 0.6 expires 600 ms after NOW, -5
    // has already expired.
    static Value pack(const std::string& globalId, double expiresIn) {
        return Json::parse(R"({"productId":"bundle.)" + globalId + R"(","globalId":")" + globalId +
                           R"(","price":9.99,"offerExpiration":)" + std::to_string(NOW + expiresIn) +
                           R"(,"items":{"coins":1000,"tickets":5,"powerUps":3}})")
            .getRight();
    }
    std::string held() const {
        const auto& current = controller.getCurrentPack();
        return current ? current->globalId : "none";
    }
    // A handler added to an already failed future has to run at once, because out is returned on
    // the next line.
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        std::string out = "success";
        future->onError([&out](const Value& error) { out = "failure:" + error.toText(); });
        return out;
    }

    FakeCurrencyManager prices;
    FakeCarouselController carousel;
    // Declared after the fakes, so it is built once they exist and destroyed before them.
    GlobalPackController controller;
};

TEST_F(GlobalPackControllerTest, ModelReadsItsOwnKeysThenItsItems) {
    // powerUps and coins stand both at the top level and inside items, and those in items win;
    // there 4.9 is cut to 4 and the text "6" is read as a number.
    const GlobalPack model(Json::parse(R"({"productId":"p1","globalId":"global.pack.week","type":"bundle","price":4.5,
        "powerUps":1,"coins":7,"imageUrl":"u","offerExpiration":123.5,"other":true,
        "equivalent":{"c1":2,"t1":1},"items":{"powerUps":4.9,"tickets":"6","coins":1500}})").getRight());
    EXPECT_EQ(model.productId, "p1");
    EXPECT_EQ(model.globalId, "global.pack.week");
    EXPECT_EQ(model.type, "bundle");
    EXPECT_DOUBLE_EQ(model.price, 4.5);
    EXPECT_EQ(model.powerUps, 4);
    EXPECT_EQ(model.tickets, 6);
    EXPECT_EQ(model.coins, 1500);
    EXPECT_DOUBLE_EQ(model.offerExpiration, 123.5);
    EXPECT_EQ(model.equivalent.size(), 2u);
    EXPECT_FALSE(model.equivalentLocalPrice);
}

TEST_F(GlobalPackControllerTest, LocalPricesAreFetchedOnceWhenMissing) {
    struct Case {
        const char* name;
        std::map<std::string, double> known, afterFetch;
        std::size_t fetches;
        std::string outcome;
        double price;
        std::optional<double> equivalent;
    };
    // With c1 at 1.5 and t1 at 2.0 the equivalent is 2 * 1.5 + 1 * 2.0 = 5.0. In the last row t1
    // is still unknown after the fetch, so there is no equivalent, yet the bundle's own price
    // still changes from 9.99 to the local 3.0.
    for (const Case& c : {Case{"all known", {{"p1", 3.0}, {"c1", 1.5}, {"t1", 2.0}}, {}, 0, "success", 3.0, 5.0},
                          Case{"fetched", {{"c1", 1.5}}, {{"p1", 3.0}, {"t1", 2.0}}, 1, "success", 3.0, 5.0},
                          Case{"still missing", {{"p1", 3.0}}, {{"c1", 1.5}}, 1, "failure", 3.0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        prices.localPrices = c.known;
        prices.pricesAfterFetch = c.afterFetch;
        prices.fetches.clear();
        auto model = GlobalPack::create(Json::parse(R"({"productId":"p1","price":9.99,"equivalent":{"c1":2,"t1":1}})").getRight());
        const std::string result = outcome(model->updateLocalEquivalentPrice());
        EXPECT_EQ(prices.fetches.size(), c.fetches);
        // Just the products without a price are asked for; c1 is already known.
        if (c.fetches == 1 && std::string(c.name) == "fetched") { EXPECT_EQ(prices.fetches[0], (std::vector<std::string>{"p1", "t1"})); }
        EXPECT_EQ(result.substr(0, 7), c.outcome.substr(0, 7));
        if (c.outcome == "failure") { EXPECT_NE(result.find("p1"), std::string::npos) << result; }
        EXPECT_DOUBLE_EQ(model->price, c.price);
        EXPECT_EQ(model->equivalentLocalPrice, c.equivalent);
    }
}

TEST_F(GlobalPackControllerTest, AHeldBundleStaysUntilAReplyWithoutOneDropsIt) {
    controller.updatePack(pack("global.pack.new", 3600));
    EXPECT_EQ(IGlobalPackController::installed(), &controller);
    // A second bundle does not replace the held one. The carousel is told about the first again,
    // which is why its id stands twice in the calls below.
    controller.updatePack(pack("global.pack.week", 3600));
    EXPECT_EQ(held(), "global.pack.new");
    EXPECT_FALSE(controller.hasOfferEnded());
    controller.updatePack(Value());
    EXPECT_EQ(held(), "none");
    EXPECT_TRUE(controller.hasOfferEnded());
    controller.updatePack(pack("global.pack.week", 3600));
    EXPECT_EQ(held(), "global.pack.week");
    EXPECT_EQ(carousel.calls, (std::vector<std::string>{"CarouselController.updateCarouselForBundle:global.pack.new",
                                                        "CarouselController.updateCarouselForBundle:global.pack.new",
                                                        "CarouselController.removeBundleFromCarousel",
                                                        "CarouselController.updateCarouselForBundle:global.pack.week"}));
}

TEST_F(GlobalPackControllerTest, ExpiryClearsTheBundle) {
    controller.updatePack(pack("global.pack.new", 10));
    // The bundle has 10 s: still held at 9.9 s, gone by 10.1 s.
    loop().advance(9'900);
    EXPECT_EQ(held(), "global.pack.new");
    loop().advance(200);
    EXPECT_EQ(held(), "none");
    EXPECT_EQ(carousel.calls.back(), "CarouselController.removeBundleFromCarousel");

    controller.updatePack(pack("global.pack.week", -5));
    EXPECT_TRUE(controller.hasOfferEnded());
    loop().flush();
    EXPECT_EQ(held(), "none") << "a past expiry clears on the next frame";
}

TEST_F(GlobalPackControllerTest, UnderASecondLeftSchedulesNothingAndEndsOncePast) {
    // With 0.6 s left no clearing is scheduled. hasOfferEnded follows the clock and turns true by
    // 0.7 s, while the bundle itself is still held a minute later.
    controller.updatePack(pack("global.pack.new", 0.6));
    EXPECT_FALSE(controller.hasOfferEnded());
    loop().advance(700);
    EXPECT_TRUE(controller.hasOfferEnded());
    loop().advance(60'000);
    EXPECT_EQ(held(), "global.pack.new") << "kept until the carousel or a reply drops it";
}

TEST_F(GlobalPackControllerTest, AStaleClearingSparesANewerBundle) {
    controller.updatePack(pack("global.pack.new", 10));
    controller.updatePack(Value());
    controller.updatePack(pack("global.pack.week", 60));
    // 11 s is past the first bundle's expiry, which must not take the second bundle with it.
    loop().advance(11'000);
    EXPECT_EQ(held(), "global.pack.week");
    controller.clearCurrentOffer();
    controller.updatePack(pack("global.pack.anniversary", 600));
    // The clock is now 61 s past the start: beyond the 60 s of the bundle cleared by hand, well
    // short of the 600 s of the one held.
    loop().advance(50'000);
    EXPECT_EQ(held(), "global.pack.anniversary");
}

}  // namespace
}  // namespace qx::test
