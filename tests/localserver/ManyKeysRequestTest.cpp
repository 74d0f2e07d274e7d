#include <gtest/gtest.h>

#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class ManyKeysRequestTest : public SignedUpServerTest {};

// Flags of many keys are kept in the order sent, and a delete naming many of them keeps the rest
// in their order (with names the player has not, and repeats, among them).
TEST_F(ManyKeysRequestTest, FlagsOfManyKeysAreKeptAndDeletedInOrder) {
    const int count = 5000;
    std::string flags = "{";
    std::string odd = "[\"none\"";
    for (int k = 0; k < count; ++k) {
        flags += (k ? ",\"f" : "\"f") + std::to_string(count - k) + "\":" + std::to_string(k);
        if (k % 2) odd += ",\"f" + std::to_string(count - k) + "\",\"f" + std::to_string(count - k) + "\"";
    }
    flags += "}";
    odd += ",17]";
    // A new player's own flags stay first.
    const Json before = player()["flags"];
    const std::size_t own = before.is_object() ? before.size() : 0;
    post("api/v3/me/flags/update", {{"flags", flags}});
    ASSERT_FALSE(last.isError) << last.body.substr(0, 200);
    const Json stored = player()["flags"];
    ASSERT_EQ(stored.size(), own + count);
    EXPECT_EQ(std::next(stored.begin(), static_cast<std::ptrdiff_t>(own)).key(), "f" + std::to_string(count));
    EXPECT_EQ(stored.at("f1"), count - 1);

    const Json left = post("api/v3/me/flags/delete", {{"flags", odd}})["data"];
    ASSERT_FALSE(last.isError) << last.body.substr(0, 200);
    ASSERT_EQ(left.size(), own + count / 2);
    int k = 0;
    for (const auto& [name, value] : left.items()) {
        if (before.is_object() && before.contains(name)) continue;
        ASSERT_EQ(name, "f" + std::to_string(count - k)) << k;
        ASSERT_EQ(value, k);
        k += 2;
    }
    EXPECT_EQ(player()["flags"], left);
}

}  // namespace
}  // namespace qx::localserver::test
