#include "core/value/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qx {
namespace {

TEST(JsonTest, RoundTripKeepsKeyOrderAndIntegerRealDistinction) {
    const std::string text = R"({"z":1,"a":2.0,"m":[1,2.5,"x",null,true],"o":{"b":{},"a":[]}})";
    Either parsed = Json::parse(text);
    ASSERT_TRUE(parsed.isRight());
    const Value& v = parsed.getRight();
    EXPECT_EQ(v.keys(), (std::vector<std::string>{"z", "a", "m", "o"}));
    EXPECT_TRUE(v["z"].isInt());
    EXPECT_TRUE(v["a"].isReal());
    EXPECT_EQ(Json::stringify(v), text);
}

TEST(JsonTest, ServerNumbersAreWrittenBackExactlyAsReceived) {
    for (const std::string number : {"1.50", "1e3", "0.1000000000000000055511151231257827", "-0.0", "18446744073709551616",
                                     "12345678901234567890"}) {
        Either parsed = Json::parse("[" + number + "]");
        ASSERT_TRUE(parsed.isRight()) << number;
        EXPECT_EQ(Json::stringify(parsed.getRight()), "[" + number + "]");
    }
}

TEST(JsonTest, ClientNumbersUseShortestRoundTripForm) {
    Value v = Value::object({{"a", 0.1}, {"b", 1.0 / 3}, {"c", 100.0}, {"d", 7}, {"e", 1e21}});
    EXPECT_EQ(Json::stringify(v), R"({"a":0.1,"b":0.3333333333333333,"c":100.0,"d":7,"e":1e+21})");
    Value back = Json::parse(Json::stringify(v)).getRight();
    EXPECT_EQ(back["b"].toNumber(), 1.0 / 3);
    EXPECT_TRUE(back["c"].isReal());
}

TEST(JsonTest, TextsAreEscaped) {
    Value v = Value::list({"quote\" back\\ nl\n tab\t \x01 é"});
    const std::string out = Json::stringify(v);
    EXPECT_EQ(out, "[\"quote\\\" back\\\\ nl\\n tab\\t \\u0001 é\"]");
    EXPECT_EQ(Json::parse(out).getRight()[0].text(), v[0].text());
}

TEST(JsonTest, BadTextIsAFailureValue) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nope", "{\"a\":1} trailing"}) {
        Either e = Json::parse(bad);
        EXPECT_TRUE(e.isLeft()) << bad;
        EXPECT_FALSE(e.getLeft().text().empty()) << bad;
    }
}

TEST(JsonTest, NonFiniteNumbersAndReferencesBecomeNull) {
    Value v = Value::list({std::nan(""), INFINITY});
    EXPECT_EQ(Json::stringify(v), "[null,null]");
}

TEST(JsonTest, OrderedJsonConversionKeepsOrder) {
    Value v = Json::parse(R"({"b":1,"a":[true,"x"]})").getRight();
    nlohmann::ordered_json j = Json::toOrderedJson(v);
    EXPECT_EQ(j.dump(), R"({"b":1,"a":[true,"x"]})");
    EXPECT_EQ(Json::fromOrderedJson(j), v);
}

}  // namespace
}  // namespace qx
