#include "platform/KeyedHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {
namespace {

// SipHash-1-3 under the zero key, as its reference implementation gives it.
TEST(KeyedHashTest, SipHashMatchesTheReferenceValues) {
    struct Case {
        std::string_view data;
        std::uint64_t hash;
    };
    for (const Case& c : {Case{std::string_view("", 0), 0xd1fba762150c532cULL},
                          Case{std::string_view("\0", 1), 0x68a914128e01e473ULL},
                          Case{"siphash", 0x8264ceeccb16bcbeULL}}) {
        SCOPED_TRACE(std::string(c.data));
        EXPECT_EQ(KeyedHash::sipHash13(c.data, 0, 0), c.hash);
    }
}

TEST(KeyedHashTest, TheProcessKeyIsFixedForTheRunAndNotTheZeroKey) {
    for (const std::string key : {"", "id", "a key longer than one word of eight bytes"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(KeyedHash::of(key), KeyedHash::of(std::string(key)));
        EXPECT_NE(KeyedHash::of(key), KeyedHash::sipHash13(key, 0, 0));
    }
}

}  // namespace
}  // namespace qx
