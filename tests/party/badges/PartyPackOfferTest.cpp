/*
 * Checks the pack offer model: filling it from a data object, comparing two offers, working out
 * the saving against buying the contents one by one, and fetching prices that are not known yet.
 * Server time is pinned and a fake currency manager supplies the prices, so the expected numbers
 * are exact. The fake can also hold a fetch open, which lets a test look at the offer between the
 * request and its end.
 */
#include "party/badges/PartyPackOffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "support/FakeCurrencyManager.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

// The constructor makes this the server time, so an offerExpiration of NOW + 3600 has exactly one
// hour left.
constexpr double NOW = 1'700'000'000;

class PartyPackOfferTest : public test::CoreFixture {
protected:
    PartyPackOfferTest() { TimeUtil::setServerTime(NOW); }

    // Fills the offer through updateWithObject(), whereas the rounding and percentage tests set
    // the fields directly.
    static std::shared_ptr<PartyPackOffer> offer(const Value& data) {
        auto o = std::make_shared<PartyPackOffer>();
        o->updateWithObject(data);
        return o;
    }
    // The pack "pack" replacing two "a" and one "b".
    static std::shared_ptr<PartyPackOffer> pack() {
        return offer(Value::object({{"productId", "pack"},
                                    {"price", 5.99},
                                    {"equivalent", Value::object({{"a", 2}, {"b", 1}})},
                                    {"offerExpiration", NOW + 3600}}));
    }

    // Holds the prices known at the start and those that turn up after a fetch, and records the
    // ids asked for in each fetch.
    test::FakeCurrencyManager prices;
};

TEST_F(PartyPackOfferTest, FillsFieldsByNameAndSkipsValuesOfTheWrongKindWithAWarning) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    auto o = offer(Value::object({{"productId", "pack"}, {"tickets", "many"}, {"powerUps", 3}, {"unknown", 1}}));
    EXPECT_EQ(o->productId, "pack");
    EXPECT_EQ(o->tickets, 0);
    EXPECT_EQ(o->powerUps, 3);
    // The one warning is for the text given to the numeric tickets field, which keeps its 0. The
    // key that matches no field is passed over without a message.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("skipped tickets"), std::string::npos);
}

// Offers are compared by value, so two separate objects from pack() are equal, while an end one
// second later makes them differ. Two nulls are equal, but a null on one side only is not.
TEST_F(PartyPackOfferTest, EqualsComparesProductAndEnd) {
    const auto a = pack();
    auto sameEnd = pack();
    auto otherEnd = pack();
    otherEnd->offerExpiration += 1;
    EXPECT_TRUE(PartyPackOffer::equals(nullptr, nullptr));
    EXPECT_TRUE(PartyPackOffer::equals(a, a));
    EXPECT_TRUE(PartyPackOffer::equals(a, sameEnd));
    EXPECT_FALSE(PartyPackOffer::equals(a, otherEnd));
    EXPECT_FALSE(PartyPackOffer::equals(a, nullptr));
    EXPECT_FALSE(PartyPackOffer::equals(nullptr, a));
}

TEST_F(PartyPackOfferTest, KnownLocalPricesGiveTheEquivalentPriceAndTheSaving) {
    prices.localPrices = {{"pack", 4.99}, {"a", 3.00}, {"b", 1.50}};
    auto o = pack();
    auto done = o->updateLocalEquivalentPrice();
    ASSERT_TRUE(done->isSuccess());
    EXPECT_TRUE(o->pricesFetched());
    EXPECT_TRUE(o->shouldDisplayInterstitial);
    EXPECT_DOUBLE_EQ(o->price, 4.99);
    // Two "a" at 3.00 and one "b" at 1.50 make 7.50, and the price has moved from the 5.99 in the
    // data to the local 4.99. The saving is 1 - 4.99 / 7.50, or 33.47 percent, reported as 33.
    EXPECT_DOUBLE_EQ(o->equivalentLocalPrice, 7.50);
    EXPECT_EQ(o->getPercentageSaved(), 33);
    // With all three prices known, no fetch is made and the future has already succeeded when the
    // call returns.
    EXPECT_TRUE(prices.fetches.empty());
    EXPECT_TRUE(o->updateLocalEquivalentPrice()->isSuccess());
}

TEST_F(PartyPackOfferTest, PercentageSavedIsHeldWithinZeroAndHundred) {
    struct Case {
        double price;
        double equivalent;
        int percentage;
    };
    // 9.99 against 7.50 would be a saving of about -33 percent and is held at 0, while a price of
    // 0 gives the full 100. An equivalent of 0 or NaN cannot serve as a divisor and gives 0.
    for (const Case& c : {Case{4.99, 7.50, 33}, Case{9.99, 7.50, 0}, Case{0, 7.50, 100}, Case{4.99, 0, 0},
                          Case{4.99, std::nan(""), 0}}) {
        PartyPackOffer o;
        o.price = c.price;
        o.equivalentLocalPrice = c.equivalent;
        EXPECT_EQ(o.getPercentageSaved(), c.percentage) << c.price << " / " << c.equivalent;
    }
}

TEST_F(PartyPackOfferTest, HoursAreRounded) {
    // Unlimited time keeps its fractions: 4500 seconds stays 1.25 hours.
    for (auto [seconds, hours] : {std::pair{5400.0, 1.5}, {86400.0, 24.0}, {4500.0, 1.25}, {0.0, 0.0}}) {
        PartyPackOffer o;
        o.unlimitedTicketsDuration = seconds;
        EXPECT_DOUBLE_EQ(o.getHoursUnlimitedTickets(), hours) << seconds;
    }
    // Hours left go to the nearest whole hour: 89 minutes are 1.48 hours and give 1, 91 minutes
    // are 1.52 and give 2. An offer that ended ten minutes ago gives 0.
    for (auto [left, hours] : {std::pair{89 * 60.0, 1}, {91 * 60.0, 2}, {-600.0, 0}}) {
        PartyPackOffer o;
        o.offerExpiration = NOW + left;
        EXPECT_EQ(o.getHoursLeft(), hours) << left;
    }
}

TEST_F(PartyPackOfferTest, CallsDuringAFetchShareItsFutureAndSucceedWithTheFetchedPrices) {
    prices.localPrices = {{"a", 3.00}};
    prices.pricesAfterFetch = {{"pack", 4.99}, {"b", 1.50}};
    prices.holdFetches = true;
    auto o = pack();
    auto first = o->updateLocalEquivalentPrice();
    auto second = o->updateLocalEquivalentPrice();
    EXPECT_EQ(first, second);
    ASSERT_EQ(prices.fetches.size(), 1u);
    // Only the ids without a known price are asked for, so "a" is left out.
    EXPECT_EQ(prices.fetches[0], (std::vector<std::string>{"pack", "b"}));
    EXPECT_FALSE(first->isComplete());
    EXPECT_FALSE(o->shouldDisplayInterstitial);

    // Once the held fetch ends, the price known before and the two new ones combine to the same
    // 7.50.
    prices.heldFetches[0]->complete();
    EXPECT_TRUE(first->isSuccess());
    EXPECT_TRUE(o->pricesFetched());
    EXPECT_DOUBLE_EQ(o->equivalentLocalPrice, 7.50);
}

TEST_F(PartyPackOfferTest, PricesMissingAfterTheFetchFailAndALaterCallFetchesAgain) {
    prices.holdFetches = true;
    auto o = pack();
    auto first = o->updateLocalEquivalentPrice();
    prices.heldFetches[0]->fail(Value("E_STORE"));
    ASSERT_TRUE(first->isFailure());
    // The offer reports its own message with the product id; the error of the fetch does not
    // appear in it.
    EXPECT_EQ(first->result()->getLeft().toText(), "[PartyPackOffer.updateLocalEquivalentPrice] Couldn't get prices for pack pack");
    // The interstitial flag is set even though the prices failed, so it says nothing about whether
    // they are known. That is what pricesFetched() tells.
    EXPECT_TRUE(o->shouldDisplayInterstitial);
    EXPECT_FALSE(o->pricesFetched());

    auto again = o->updateLocalEquivalentPrice();
    // A future is shared only while its fetch is running; after the failure a new call gets a new
    // one.
    EXPECT_NE(again, first);
    EXPECT_EQ(prices.fetches.size(), 2u);
}

TEST_F(PartyPackOfferTest, WithoutFetchingMissingPricesFailAtOnce) {
    auto o = pack();
    auto result = o->updateLocalEquivalentPrice(false);
    EXPECT_TRUE(result->isFailure());
    EXPECT_TRUE(prices.fetches.empty());
    EXPECT_TRUE(o->shouldDisplayInterstitial);
}

}  // namespace
}  // namespace qx
