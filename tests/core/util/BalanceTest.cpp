/*
 * Checks that Balance turns a parsed JSON value into a whole count or a time in seconds, or
 * refuses it with nullopt. Each test parses literals through the fixture's helper and then looks
 * at clientLogs, because a refused value has to leave an entry while a missing key must leave
 * none. Entries pile up within a test, so the expected counts depend on the calls made before
 * them.
 */
#include "core/util/Balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/value/Json.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class BalanceTest : public test::CoreFixture {
protected:
    // The value as a reply's JSON text gives it.
    static Value parsed(const std::string& json) { return Json::parse(json).getRight(); }
};

TEST_F(BalanceTest, OnlyAWholeNumberFromZeroToTheLargestCountIsABalance) {
    struct Case {
        std::string json;
        std::optional<std::int32_t> balance;
    };
    // 120.0 passes because its value is whole, while the quoted "120" is refused: text is not
    // converted. 2147483648 is one past the int32 maximum and must be refused, not wrapped.
    const Case cases[] = {
        {"203", 203},
        {"0", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"120.0", 120},
        {"-1", std::nullopt},
        {"2147483648", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1e308", std::nullopt},
        {"-1e308", std::nullopt},
        {"120.5", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"x\"", std::nullopt},
        {"\"120\"", std::nullopt},
        {"\"NaN\"", std::nullopt},
        {"\"-Infinity\"", std::nullopt},
        {"[[1]]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        clientLogs.entries.clear();
        EXPECT_EQ(Balance::of(parsed(c.json), "cash"), c.balance);
        // The assertion ends the test on a wrong count, so entries[0] below is not read from an
        // empty list.
        ASSERT_EQ(clientLogs.entries.size(), c.balance ? 0u : 1u) << "a refused value is logged as an error";
        if (!c.balance) {
            EXPECT_EQ(clientLogs.entries[0].level, 4);
            EXPECT_NE(clientLogs.entries[0].message.find("Refused balance cash"), std::string::npos);
        }
    }
}

TEST_F(BalanceTest, AnAbsentKeyIsNoBalanceAndNoErrorAndALongTextIsLoggedShort) {
    EXPECT_EQ(Balance::read(parsed(R"({"coins":5})"), "coins"), 5);
    EXPECT_EQ(Balance::read(parsed(R"({"coins":5})"), "powerUps"), std::nullopt);
    // A list has no keys, so this counts as an absent key, not as a bad value.
    EXPECT_EQ(Balance::read(parsed("[5]"), "coins"), std::nullopt);
    EXPECT_TRUE(clientLogs.entries.empty());

    EXPECT_EQ(Balance::read(Value::object({{"coins", std::string(100000, '7')}}), "coins"), std::nullopt);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_LT(clientLogs.entries[0].message.size(), 200u);
}

TEST_F(BalanceTest, AnEndTimeIsAFiniteTimeInSecondsAndKeepsItsFraction) {
    EXPECT_EQ(Balance::secondsOf(parsed("1700000000.7"), "vip"), 1700000000.7);
    EXPECT_EQ(Balance::secondsOf(parsed("4102444800"), "vip"), 4102444800.0);
    for (const char* json : {"-1", "1e308", "-1e308", "9223372036854775808", "\"NaN\"", "\"1700000000\"", "null", "[]"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Balance::secondsOf(parsed(json), "vip"), std::nullopt);
    }
    // One entry for each of the eight refused literals; the two accepted times above add none.
    EXPECT_EQ(clientLogs.entries.size(), 8u);
}

}  // namespace
}  // namespace qx
