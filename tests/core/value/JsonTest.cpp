/*
 * Checks JSON reading, writing and conversion to and from nlohmann's ordered JSON. Json::parse
 * gives an Either, whose right side holds the Value and whose left side holds a message. Round
 * trips compare whole texts, which pins key order and number spelling at once. The depth tests run
 * on a 1 MB stack and also read the log of their fixture, because refusing to write or convert a
 * value that is too deep is logged, while refusing a text is only returned.
 */
#include "core/value/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CoreFixture.h"
#include "support/NestedValues.h"
#include "support/SmallStack.h"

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
    // A double would lose these spellings: 1.50 would come back as 1.5, and 18446744073709551616
    // is 2^64, one more than an unsigned 64-bit integer holds. The received text therefore has to
    // travel with the number.
    for (const std::string number : {"1.50", "1e3", "0.1000000000000000055511151231257827", "-0.0", "18446744073709551616",
                                     "12345678901234567890"}) {
        Either parsed = Json::parse("[" + number + "]");
        ASSERT_TRUE(parsed.isRight()) << number;
        EXPECT_EQ(Json::stringify(parsed.getRight()), "[" + number + "]");
    }
}

TEST(JsonTest, ClientNumbersUseShortestRoundTripForm) {
    // A whole real keeps its .0 (100.0, not 100), or it would be read back as an integer; 1.0 / 3
    // gets just enough digits to give the same double again.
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
    // JSON has no spelling for either number, so null is written and the text stays valid.
    Value v = Value::list({std::nan(""), INFINITY});
    EXPECT_EQ(Json::stringify(v), "[null,null]");
}

TEST(JsonTest, OrderedJsonConversionKeepsOrder) {
    Value v = Json::parse(R"({"b":1,"a":[true,"x"]})").getRight();
    // ordered_json is needed here: plain nlohmann::json sorts its keys and would put a before b.
    nlohmann::ordered_json j = Json::toOrderedJson(v);
    EXPECT_EQ(j.dump(), R"({"b":1,"a":[true,"x"]})");
    EXPECT_EQ(Json::fromOrderedJson(j), v);
}

// A key given twice keeps its first place and takes its last value, in small and large objects.
TEST(JsonTest, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    for (const int count : {3, 50}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k0\":\"again\",\"last\":true,\"k1\":null}";
        const Either parsed = Json::parse(text);
        ASSERT_TRUE(parsed.isRight());
        const Value& v = parsed.getRight();
        // Only last is a new key, as k0 and k1 are overwritten in place: a count of 3 gives 4
        // entries, not 6.
        ASSERT_EQ(v.size(), static_cast<std::size_t>(count) + 1);
        EXPECT_EQ(v.keys().front(), "k0");
        EXPECT_EQ(v.keys()[1], "k1");
        EXPECT_EQ(v.keys().back(), "last");
        EXPECT_EQ(v["k0"].text(), "again");
        // Reading an absent key gives null too, so has() is what shows that k1 is there with a
        // null value.
        EXPECT_TRUE(v.has("k1"));
        EXPECT_TRUE(v["k1"].isNull());
        EXPECT_EQ(v["k" + std::to_string(count - 1)].toInt(), count - 1);
    }
}

TEST(JsonTest, NothingButBlanksMayFollowTheText) {
    struct Case {
        // A std::string with an explicit length where a case holds a NUL, because a C string would
        // end there: the 4 bytes of the first such case would shrink to {} and be accepted.
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"1 2", false},
        {"{}x", false},
        {"{}{}", false},
        {"[1]]", false},
        {std::string("{}\0x", 4), false},
        {std::string("1\0", 2), false},
        {std::string("[1,\0]", 5), false},
        {std::string("\0", 1), false},
        {"{} \n\t\r ", true},
        {" [1]\n", true},
        {"2 ", true},
    };
    for (const Case& c : cases) {
        Either e = Json::parse(c.text);
        EXPECT_EQ(e.isRight(), c.accepted) << testing::PrintToString(c.text);
        if (!c.accepted) {
            EXPECT_FALSE(e.getLeft().text().empty()) << testing::PrintToString(c.text);
        }
    }
    EXPECT_NE(Json::parse(std::string("{}\0x", 4)).getLeft().text().find("NUL byte"), std::string::npos);
}

class JsonDepthTest : public test::CoreFixture {};

// The limit exactly: MAX_DEPTH levels are read and written back, one more is refused with a
// message naming the limit. Reading and writing at the limit fit in a 1 MB stack.
TEST_F(JsonDepthTest, ReaderAcceptsTheLimitAndRefusesOneMore) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    const int limit = Value::MAX_DEPTH;
    const Case cases[] = {
        {"arrays at the limit", test::NestedValues::listsText(limit), true},
        {"arrays and objects at the limit", test::NestedValues::mixedText(limit), true},
        {"arrays one past the limit", test::NestedValues::listsText(limit + 1), false},
        {"arrays and objects one past the limit", test::NestedValues::mixedText(limit + 1), false},
        {"600 arrays", std::string(600, '[') + std::string(600, ']'), false},
        {"100000 arrays", test::NestedValues::listsText(100000), false},
    };
    test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
        for (const Case& c : cases) {
            Either e = Json::parse(c.text);
            // A failed assertion leaves just this lambda, which is enough to keep the reads below
            // off the wrong side of the Either.
            ASSERT_EQ(e.isRight(), c.accepted) << c.name;
            if (c.accepted) {
                EXPECT_EQ(Json::stringify(e.getRight()), c.text) << c.name;
            } else {
                EXPECT_EQ(e.getLeft().text(), "JSON nested deeper than 512 levels") << c.name;
            }
        }
    });
    // Refused texts are reported through the Either alone and add nothing to the log.
    EXPECT_TRUE(clientLogs.entries.empty());
}

// Values built by code past the limit are not written (an error is logged instead), and
// nlohmann JSON nested past it is not read; at the limit all of it works in a 1 MB stack.
TEST_F(JsonDepthTest, WritingAndConvertingStopAtTheLimit) {
    test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
        const Value atLimit = test::NestedValues::mixed(Value::MAX_DEPTH);
        EXPECT_EQ(Json::stringify(atLimit), test::NestedValues::mixedText(Value::MAX_DEPTH));
        const nlohmann::ordered_json j = Json::toOrderedJson(atLimit);
        EXPECT_EQ(j.dump(), test::NestedValues::mixedText(Value::MAX_DEPTH));
        EXPECT_EQ(Json::fromOrderedJson(j), atLimit);
        ASSERT_TRUE(clientLogs.entries.empty());

        for (const int levels : {Value::MAX_DEPTH + 1, 100000}) {
            const Value deep = test::NestedValues::mixed(levels);
            EXPECT_EQ(Json::stringify(deep), "") << levels;
            // Null would be a valid JSON value, so a refusal is told apart by a discarded one.
            EXPECT_TRUE(Json::toOrderedJson(deep).is_discarded()) << levels;
            const auto parsed = nlohmann::ordered_json::parse(test::NestedValues::listsText(levels));
            EXPECT_TRUE(Json::fromOrderedJson(parsed).isNull()) << levels;
        }
        Value self = Value::list();
        // The list now holds a reference to itself, so its count can't reach zero; clear() below
        // breaks the cycle so that it is freed.
        self.push(self);
        EXPECT_EQ(Json::stringify(self), "");
        self.asList()->clear();
    });
    // Three refusals (stringify, toOrderedJson, fromOrderedJson) for each of two depths make 6,
    // and the list holding itself adds the seventh.
    ASSERT_EQ(clientLogs.entries.size(), 7u);
    EXPECT_EQ(clientLogs.entries[0].message,
              "[Json.stringify()] value nested deeper than 512 levels (or holding itself); nothing written");
}

}  // namespace
}  // namespace qx
