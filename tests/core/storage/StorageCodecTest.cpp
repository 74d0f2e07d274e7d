/*
 * Pins down the binary form in which a Value is stored: what survives a round trip, the exact
 * bytes, which input is refused and how deep nesting may go. One helper encodes and decodes a
 * value, another compares the result with the original strictly and reports the place of the first
 * difference. Encoding yields an optional and can write its reason into a string, while decoding
 * yields an Either with the error on the left, so the tests check both ways of failing.
 */
#include "core/storage/StorageCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/value/Date.h"
#include "core/log/Error.h"
#include "support/NestedValues.h"

namespace qx {
namespace {

// Same kind all the way down (an integer stays an integer), reals and dates bit for bit, keys in
// the same order.
::testing::AssertionResult sameStored(const Value& a, const Value& b, const std::string& at = "value") {
    // Checked first, so an integer 1 never passes for a real 1.0, and the cases below may rely on
    // both values being of one kind.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a.typeName() << " vs " << b.typeName();
    switch (a.type()) {
        case Value::Type::Real:
            // With == a NaN would differ from itself and -0.0 would pass for 0.0; comparing the
            // bits settles both.
            if (std::bit_cast<std::uint64_t>(a.toNumber()) != std::bit_cast<std::uint64_t>(b.toNumber()))
                return ::testing::AssertionFailure() << at << ": real bits differ";
            break;
        case Value::Type::Ref: {
            // Dates are the one kind of reference accepted here; another reference on either side
            // is reported as a failure.
            auto da = Date::from(a), db = Date::from(b);
            if (!da || !db) return ::testing::AssertionFailure() << at << ": not a date";
            if (std::bit_cast<std::uint64_t>(da->time()) != std::bit_cast<std::uint64_t>(db->time()))
                return ::testing::AssertionFailure() << at << ": date differs";
            break;
        }
        case Value::Type::List:
            // Sizes are compared first so that the index below is valid for both lists.
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": list sizes differ";
            for (std::size_t i = 0; i < a.size(); ++i)
                if (auto r = sameStored(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
            break;
        case Value::Type::Object: {
            // The key lists are compared as sequences, so {a, b} against {b, a} fails even when
            // the values match.
            if (a.keys() != b.keys()) return ::testing::AssertionFailure() << at << ": keys or their order differ";
            // The path grows with each level: a difference in the second name of the "nested" case
            // is reported at value.player.names[1].
            for (const auto& key : a.keys())
                if (auto r = sameStored(a[key], b[key], at + "." + key); !r) return r;
            break;
        }
        default:
            if (!(a == b)) return ::testing::AssertionFailure() << at << ": " << a.toText() << " vs " << b.toText();
    }
    return ::testing::AssertionSuccess();
}

Value roundTrip(const Value& v) {
    auto bytes = StorageCodec::encode(v);
    // A failed step comes back as a text that equals none of the cases, so sameStored turns it
    // into a test failure and nothing has to throw.
    if (!bytes) return Value("encode failed");
    Either decoded = StorageCodec::decode(*bytes);
    return decoded.isRight() ? decoded.getRight() : Value("decode failed: " + decoded.getLeft().toText());
}

TEST(StorageCodecTest, EveryKindRoundTrips) {
    // A NaN with extra bits set in its low part. A codec that wrote one standard NaN for all of
    // them would lose these bits.
    const double nanWithPayload = std::bit_cast<double>(std::uint64_t{0x7FF800000000BEEFull});
    // The length is given because a plain literal would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"null", Value()},
        {"true", Value(true)},
        {"false", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-42)},
        {"int64 min", Value(std::numeric_limits<std::int64_t>::min())},
        {"int64 max", Value(std::numeric_limits<std::int64_t>::max())},
        {"real", Value(0.1)},
        {"whole real stays real", Value(1.0)},
        {"negative zero", Value(-0.0)},
        {"nan payload", Value(nanWithPayload)},
        {"infinity", Value(-std::numeric_limits<double>::infinity())},
        {"denormal", Value(std::numeric_limits<double>::denorm_min())},
        {"largest real", Value(std::numeric_limits<double>::max())},
        {"empty text", Value("")},
        {"utf-8 text", Value("h\xC3\xA9llo \xE2\x9C\x93")},
        {"text with nul", Value(withNul)},
        {"date", Date::value(1767225600123.0)},
        {"date before epoch", Date::value(-86400000.5)},
        {"empty list", Value::list()},
        {"empty object", Value::object()},
        {"mixed list", Value::list({1, 2.5, "x", Value(), true, Date::value(5)})},
        {"object keeps order", Value::object({{"zeta", 1}, {"alpha", 2}, {"mid", 3}})},
        {"nested", Value::object({{"player", Value::object({{"coins", 120}, {"names", Value::list({"a", "b"})}})},
                                  {"dates", Value::list({Date::value(1), Value::list({Date::value(2)})})},
                                  {"", Value::object({{"empty key", Value()}})}})},
    };
    for (const auto& c : cases) EXPECT_TRUE(sameStored(roundTrip(c.value), c.value)) << c.name;
}

TEST(StorageCodecTest, BytesAreTheDocumentedFormat) {
    // The preloader reads these files too: the layout must not drift.
    auto bytes = StorageCodec::encode(Value::object({{"a", 1}, {"b", Value::list({"x", 0.5, Value(), false})}}));
    ASSERT_TRUE(bytes);
    // Counts and lengths take four bytes, integers and reals eight, the highest byte first. A key
    // is a length and its characters without a tag, since its place already says that it is text.
    // The whole comes to 46 bytes.
    const unsigned char expected[] = {
        0x08, 0, 0, 0, 2,                                   // object of 2
        0, 0, 0, 1, 'a', 0x03, 0, 0, 0, 0, 0, 0, 0, 1,      // "a": 1
        0, 0, 0, 1, 'b', 0x07, 0, 0, 0, 4,                  // "b": list of 4
        0x05, 0, 0, 0, 1, 'x',                              // "x"
        0x04, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0,                 // 0.5
        0x00, 0x01,                                         // null, false
    };
    EXPECT_EQ(*bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(StorageCodecTest, DamagedBytesAreRefused) {
    // A well-formed value to damage: the cases below cut three bytes off its end or add one to it.
    const std::string good = *StorageCodec::encode(Value::object({{"key", Value::list({"text", 7})}}));
    // Inputs with NUL bytes carry an explicit length. In "text longer than the file" the literal
    // is split before abc, because those letters would otherwise be read as more hex digits; it
    // promises nine characters and brings three. The trailing 00 would be a valid null by itself,
    // so its refusal shows that one value must use up the whole input.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"unknown tag", "\x09"},
        {"truncated integer", std::string("\x03\0\0\0", 4)},
        {"truncated length", std::string("\x05\0\0", 3)},
        {"text longer than the file", std::string("\x05\0\0\0\x09" "abc", 8)},
        {"count larger than the file", std::string("\x07\xFF\xFF\xFF\xFF", 5)},
        {"cut in the middle", good.substr(0, good.size() - 3)},
        {"trailing bytes", good + '\x00'},
        {"two values", std::string("\x00\x00", 2)},
        {"plain text", "hello"},
    };
    for (const auto& c : cases) {
        Either decoded = StorageCodec::decode(c.bytes);
        EXPECT_TRUE(decoded.isLeft()) << c.name;
        EXPECT_FALSE(decoded.getLeft().toText().empty()) << c.name;
    }
}

TEST(StorageCodecTest, DeepNestingIsRefusedNotOverflowed) {
    std::string nested;
    // Each round opens a list of one element, and the null added at the end closes the chain. The
    // bytes are well formed, so depth is the one reason to refuse them; a reader that recursed
    // without a limit could exhaust the stack.
    for (int i = 0; i < 100000; ++i) nested += std::string("\x07\0\0\0\x01", 5);
    nested += '\x00';
    EXPECT_TRUE(StorageCodec::decode(nested).isLeft());

    Value list = Value::list();
    // The pushed value shares the list instead of copying it, so walking it never reaches an end
    // and the depth limit has to stop the encoder.
    list.push(list);  // a list that holds itself
    std::string error;
    EXPECT_FALSE(StorageCodec::encode(list, &error));
    EXPECT_NE(error.find("nested"), std::string::npos);
    // Without this the list would go on holding a reference to itself and would never be freed.
    list.asList()->clear();  // breaks the cycle
}

// The same limit as the JSON reader: MAX_DEPTH lists and objects are stored and read, one more is not.
TEST(StorageCodecTest, NestingLimitIsExact) {
    // Written by hand because the encoder refuses to produce the version that is one level too
    // deep. The null at the centre adds no level, so n levels take 5n + 1 bytes.
    const auto listBytes = [](int levels) {
        std::string bytes;
        for (int i = 0; i < levels; ++i) bytes += std::string("\x07\0\0\0\x01", 5);
        return bytes + '\x00';
    };
    for (const int levels : {Value::MAX_DEPTH, Value::MAX_DEPTH + 1}) {
        const bool within = levels <= Value::MAX_DEPTH;
        std::string error;
        const auto encoded = StorageCodec::encode(test::NestedValues::mixed(levels, Value()), &error);
        EXPECT_EQ(encoded.has_value(), within) << levels << " " << error;
        if (encoded) {
            EXPECT_TRUE(StorageCodec::decode(*encoded).isRight()) << levels;
        }
        EXPECT_EQ(StorageCodec::decode(listBytes(levels)).isRight(), within) << levels;
    }
}

TEST(StorageCodecTest, ReferencesOtherThanDatesCannotBeStored) {
    std::string error;
    // The reference sits inside an object, so one value that cannot be stored makes the whole
    // encode fail instead of being dropped.
    EXPECT_FALSE(StorageCodec::encode(Value::object({{"e", Value(std::make_shared<Error>("x"))}}), &error));
    EXPECT_NE(error.find("cannot store"), std::string::npos) << error;
}

}  // namespace
}  // namespace qx
