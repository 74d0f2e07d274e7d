/*
 * Checks the Value type: shared lists and objects, key order, loose reads and comparisons, number
 * parsing, and walks and frees of very deep values. Copying a Value shares its list or object, so
 * a change through one holder shows in the others, and deepCopy() is what separates them. That
 * sharing also lets a value hold itself, a cycle the test must clear by hand. The deep tests share
 * a fixture that reads the log, where a refused walk leaves one error, and they run on a 1 MB
 * stack to show that recursion stays bounded.
 */
#include "core/value/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "core/value/ClassName.h"
#include "support/CoreFixture.h"
#include "support/NestedValues.h"
#include "support/SmallStack.h"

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

// Objects of every size, below and past the point where they keep an index, against a plain
// list of entries: sets, overwrites, removes and copies keep the order and find every key.
TEST(ValueTest, ObjectsOfAnySizeFindKeysAndKeepOrderThroughSetsAndRemoves) {
    for (const int count : {3, 8, 9, 10, 40, 1000}) {
        SCOPED_TRACE(count);
        Value o = Value::object();
        // The model that the object is checked against: a linear list needs no index, so it can't
        // share a lookup error with the object.
        std::vector<std::pair<std::string, int>> expected;
        const auto put = [&](const std::string& key, int v) {
            o.set(key, v);
            auto it = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == key; });
            if (it == expected.end()) {
                expected.emplace_back(key, v);
            } else {
                it->second = v;
            }
        };
        const auto drop = [&](const std::string& key) {
            auto it = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == key; });
            EXPECT_EQ(o.remove(key), it != expected.end()) << key;
            if (it != expected.end()) expected.erase(it);
        };
        using Entries = std::vector<std::pair<std::string, int>>;
        const auto check = [](const Value& v, const Entries& entries) {
            ASSERT_EQ(v.size(), entries.size());
            std::size_t i = 0;
            // Iteration shows the order and the lookups below show the index; an index left stale
            // by a removal could pass the first and fail the second.
            for (const auto& [key, item] : *v.asObject()) {
                EXPECT_EQ(key, entries[i].first);
                EXPECT_EQ(item.toInt(), entries[i].second);
                ++i;
            }
            // The fallback -1 is never an expected value, since the negative numbers stored are
            // multiples of 3.
            for (const auto& [key, n] : entries) EXPECT_EQ(v[key].toInt(-1), n) << key;
            EXPECT_FALSE(v.has("absent"));
        };
        // 7 shares no factor with any of the counts, so each key is set exactly once, in scrambled
        // order: for 10 it goes k0, k7, k4, k1 and so on.
        for (int i = 0; i < count; ++i) put("k" + std::to_string((i * 7) % count), i);
        for (int i = 0; i < count; i += 3) put("k" + std::to_string(i), -i);
        check(o, expected);
        for (int i = 1; i < count; i += 4) drop("k" + std::to_string(i));
        drop("absent");
        check(o, expected);
        // These keys (1, 9, 17, ...) were all among the dropped ones (1, 5, 9, ...), so they come
        // back as new entries at the end, not in their old places.
        for (int i = 1; i < count; i += 8) put("k" + std::to_string(i), 100 + i);
        put("", 5);
        check(o, expected);
        // The value and its model are both copied before the next drops, so that a copy sharing
        // its entries or index with the original would show.
        const Value copy = o.deepCopy();
        const Entries copied = expected;
        for (int i = 0; i < count; i += 2) drop("k" + std::to_string(i));
        check(o, expected);
        check(copy, copied);
        o.asObject()->clear();
        expected.clear();
        put("again", 1);
        check(o, expected);
    }
}

// The index files each entry under its key, so the iterators give the keys read-only.
static_assert(std::is_same_v<decltype(std::declval<ValueObject&>().begin()->first), const std::string>);
static_assert(std::is_same_v<decltype(std::declval<const ValueObject&>().begin()->first), const std::string>);

TEST(ValueTest, ReadingAbsentOrMismatchedGivesNull) {
    Value o = Value::object();
    // A missing key gives null and indexing null gives null again, so a chain of reads needs no
    // check at each step.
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
    // Emptiness counts for texts but not for lists and objects, and the text 0 is set although the
    // number 0 is not.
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
    // A text is compared with a number by the number it spells, so the text 5.0 equals 5. Null
    // does not equal 0, and two empty objects differ because lists and objects go by identity.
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
    // Blanks around the number are accepted here, while parseReal() below refuses them.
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

TEST(ValueTest, RealsAreReadFromWholeTextsOnly) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // 1e400 is well formed but past the range of a double, so it is refused rather than read as
    // infinity.
    const Case cases[] = {
        {"2.5", true, 2.5},     {"-0.125", true, -0.125}, {".5", true, 0.5},     {"5.", true, 5},
        {"1e3", true, 1000},    {"1E-2", true, 0.01},     {"12", true, 12},      {"1e400", false, 0},
        {"", false, 0},         {".", false, 0},          {"-", false, 0},       {"1e", false, 0},
        {"1e+", false, 0},      {"+1", false, 0},         {" 1", false, 0},      {"1 ", false, 0},
        {"0x10", false, 0},     {"1,5", false, 0},        {"1.2.3", false, 0},   {"nan(1)", false, 0},
    };
    for (const auto& c : cases) {
        // A marker that no case yields: it must still be there after a refusal, which shows that
        // parseReal() writes its output only on success.
        double out = -7;
        EXPECT_EQ(parseReal(c.text, out), c.read) << c.text;
        EXPECT_EQ(out, c.read ? c.value : -7) << c.text;
    }
    double out = 0;
    EXPECT_TRUE(parseReal("-Infinity", out));
    EXPECT_EQ(out, -INFINITY);
    EXPECT_TRUE(parseReal("NaN", out));
    EXPECT_TRUE(std::isnan(out));
    EXPECT_TRUE(parseReal("0.1000000000000000055511151231257827", out));
    EXPECT_EQ(out, 0.1);
}

class Model : public Object {};

TEST(ValueTest, ReferencesToSystemObjects) {
    auto m = std::make_shared<Model>();
    Value v(m);
    EXPECT_TRUE(v.isRef());
    EXPECT_EQ(v.as<Model>(), m);
    EXPECT_TRUE(v.isSet());
    EXPECT_EQ(v.typeName(), ClassName::fullName(*m));
    // A null pointer makes a null Value, not a reference to nothing.
    EXPECT_TRUE(Value(std::shared_ptr<Model>()).isNull());
}

// Walking down by assignment: the holder may be the only owner of the item it is given.
TEST(ValueTest, AssigningAnItemOverItsOnlyHolder) {
    Value v = Value::list({Value::object({{"k", Value::list({"leaf"})}})});
    // The item lies inside the list that v alone owns. The assignment has to take hold of it
    // before letting the old list go, or it would read freed memory.
    v = v[0];
    ASSERT_TRUE(v.isObject());
    v = std::move(v.asObject()->at("k"));
    ASSERT_TRUE(v.isList());
    v = v[0];
    EXPECT_EQ(v.text(), "leaf");
    const Value& same = v;
    v = same;
    EXPECT_EQ(v.text(), "leaf");
}

class DeepValueTest : public test::CoreFixture {
protected:
    // How many "nested deeper" errors were logged.
    std::size_t tooDeepErrors() const {
        std::size_t n = 0;
        for (const auto& e : clientLogs.entries) n += e.message.find("nested deeper than 512") != std::string::npos;
        return n;
    }
};

// Walks of values up to the limit work, one level more is refused with an error; all of it, the
// deepest recursion included, within a phone's 1 MB main-thread stack.
TEST_F(DeepValueTest, WalksWorkUpToTheLimitAndRefuseBeyond) {
    struct Case {
        int levels;
        bool within;
    };
    for (const Case c : {Case{Value::MAX_DEPTH, true}, Case{Value::MAX_DEPTH + 1, false}, Case{100000, false}}) {
        clientLogs.entries.clear();
        test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
            // Built twice so that a == b has to walk down both; comparing a with itself is settled
            // by identity and logs nothing even at 100000 levels.
            const Value a = test::NestedValues::mixed(c.levels);
            const Value b = test::NestedValues::mixed(c.levels);
            EXPECT_EQ(a == b, c.within) << c.levels;
            EXPECT_TRUE(a == a) << "the very same object is equal at once";
            EXPECT_FALSE(looseEquals(a, b)) << "lists and objects by identity";

            const Value copy = a.deepCopy();
            EXPECT_EQ(copy.isNull(), !c.within) << c.levels;
            if (c.within) {
                EXPECT_FALSE(copy.sameAs(a));
                EXPECT_TRUE(copy == a);
            }

            EXPECT_EQ(test::NestedValues::lists(c.levels).toText(), c.within ? "1" : "") << c.levels;
        });
        // The three errors come from a == b, deepCopy() and toText(); the identity checks do not
        // walk.
        EXPECT_EQ(tooDeepErrors(), c.within ? 0u : 3u) << c.levels;
    }
}

// Freeing is not bounded by the limit: any depth goes, lists and objects held elsewhere survive.
TEST_F(DeepValueTest, AnyDepthIsFreedWithinASmallStack) {
    test::SmallStack::run(test::SmallStack::ONE_MB, [] {
        Value root = test::NestedValues::mixed(200000);
        Value middle = root;
        // An even number of steps through alternating lists and objects ends on a list again.
        // Dropping root then frees the upper 100000 levels and must stop at middle, which is still
        // held.
        for (int i = 0; i < 100000; ++i) middle = middle.isList() ? middle[0] : middle["k"];
        root = Value();
        ASSERT_TRUE(middle.isList());
        Value innermost = middle;
        for (int i = 0; i < 100000; ++i) innermost = innermost.isList() ? innermost[0] : innermost["k"];
        EXPECT_EQ(innermost, Value(1)) << "the part still held is whole";
        { const Value gone = std::move(middle); }

        Value list = test::NestedValues::lists(100000);
        // Puts a second deep value beside the first, so that freeing has two long branches under
        // one list.
        list.asList()->push_back(test::NestedValues::mixed(100000));
        Value moved = std::move(list);
        moved = 5;  // assigning over the only holder frees it too
    });
}

TEST_F(DeepValueTest, ValuesHoldingThemselvesAreRefusedNotFollowed) {
    Value a = Value::list({1});
    a.push(a);
    Value b = Value::object({{"k", 1}});
    b.set("self", b);
    Value c = Value::list({1});
    c.push(c);
    test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
        EXPECT_TRUE(a.deepCopy().isNull());
        EXPECT_TRUE(b.deepCopy().isNull());
        // Two separate cycles of the same shape: no difference is ever met, so the depth limit is
        // what ends the walk.
        EXPECT_FALSE(a == c);
        EXPECT_TRUE(a == a);
        EXPECT_EQ(a.toText(), "");
    });
    // Two refused copies, one comparison and one toText(); a == a adds none.
    EXPECT_EQ(tooDeepErrors(), 4u);
    a.asList()->clear();  // breaks the cycles
    b.asObject()->clear();
    c.asList()->clear();
}

}  // namespace
}  // namespace qx
