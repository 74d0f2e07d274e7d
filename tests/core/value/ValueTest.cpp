#include "core/value/Value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/value/ClassName.h"

namespace qx {
namespace {

TEST(ValueTest, ListsAndObjectsAreShared) {
    Value request = Value::object({{"path", "api/v3/me/refresh"}});
    Value held = request;  // another holder of the same object
    held.set("requestId", "R1");
    EXPECT_EQ(request["requestId"].text(), "R1");
    EXPECT_TRUE(request.sameAs(held));

    Value list = Value::list({1, 2});
    Value alias = list;
    alias.push(3);
    EXPECT_EQ(list.size(), 3u);

    Value copy = request.deepCopy();
    copy.set("path", "other");
    EXPECT_EQ(request["path"].text(), "api/v3/me/refresh");
    EXPECT_FALSE(copy.sameAs(request));
}

TEST(ValueTest, ObjectsKeepInsertionOrderAndPlaceOnOverwrite) {
    Value o = Value::object({{"z", 1}, {"a", 2}});
    o.set("m", 3);
    o.set("z", 4);
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(o["z"].toInt(), 4);
    EXPECT_TRUE(o.remove("a"));
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"z", "m"}));
}

TEST(ValueTest, ReadingAbsentOrMismatchedGivesNull) {
    Value o = Value::object();
    EXPECT_TRUE(o["missing"]["deeper"].isNull());
    EXPECT_TRUE(Value(5)["key"].isNull());
    EXPECT_TRUE(Value::list({1})[3].isNull());
    EXPECT_TRUE(Value("text").at(0).isNull());
}

TEST(ValueTest, IsSetTable) {
    struct Case {
        Value v;
        bool set;
    };
    const Case cases[] = {
        {Value(), false},         {Value(false), false},           {Value(0), false},
        {Value(0.0), false},      {Value(std::nan("")), false},    {Value(""), false},
        {Value(true), true},      {Value(-1), true},               {Value(0.5), true},
        {Value("0"), true},       {Value::list(), true},           {Value::object(), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.isSet(), c.set) << c.v.typeName() << " " << c.v.toText();
}

TEST(ValueTest, LooseEqualityTable) {
    struct Case {
        Value a, b;
        bool equal;
    };
    Value shared = Value::object();
    const Case cases[] = {
        {Value(5), Value("5"), true},        {Value("5.0"), Value(5), true},
        {Value(5), Value("five"), false},    {Value(5), Value(""), false},
        {Value(1), Value(true), true},       {Value(0), Value(false), true},
        {Value(), Value(), true},            {Value(), Value(0), false},
        {Value("a"), Value("a"), true},      {Value(2), Value(2.0), true},
        {shared, shared, true},              {Value::object(), Value::object(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(looseEquals(c.a, c.b), c.equal) << c.a.toText() << " vs " << c.b.toText();
}

TEST(ValueTest, ConversionsAndTypeNames) {
    EXPECT_EQ(Value("42").toInt(), 42);
    EXPECT_EQ(Value(" 2.5 ").toNumber(), 2.5);
    EXPECT_EQ(Value("x").toInt(7), 7);
    EXPECT_EQ(Value(3.0).toText(), "3");
    EXPECT_EQ(Value(0.1).toText(), "0.1");
    EXPECT_EQ(Value::list({1, "a"}).toText(), "1,a");
    EXPECT_EQ(Value(1).typeName(), "int");
    EXPECT_EQ(Value(1.5).typeName(), "Number");
    EXPECT_EQ(Value("s").typeName(), "String");
    EXPECT_EQ(Value().typeName(), "null");
}

class Model : public Object {};

TEST(ValueTest, ReferencesToSystemObjects) {
    auto m = std::make_shared<Model>();
    Value v(m);
    EXPECT_TRUE(v.isRef());
    EXPECT_EQ(v.as<Model>(), m);
    EXPECT_TRUE(v.isSet());
    EXPECT_EQ(v.typeName(), ClassName::fullName(*m));
    EXPECT_TRUE(Value(std::shared_ptr<Model>()).isNull());
}

}  // namespace
}  // namespace qx
