#include <gtest/gtest.h>

#include "server/MobileAuthController.h"

namespace qx {
namespace {

TEST(MobileAuthControllerTest, ThePasswordHashIsTheSaltedSha256InLowercaseHex) {
    const struct {
        const char* password;
        const char* hash;
    } cases[] = {
        {"secret", "295854f38e126bfa39e042e1ab28c99c6e79aea9da15f16ec83891d292af4e72"},
        // The salt alone.
        {"", "8228f24e255f3c6630c5c81d2b0901bac500a6a98f8ae0b747b4e7fb2767c4b2"},
        // Characters beyond ASCII are hashed as their UTF-8 bytes.
        {"caf\xC3\xA9", "ccd6451b1b6b84fc5ce583e8adabd0b6b2143a6d0ee17be008562f9a6b851213"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(MobileAuthController::hash(c.password), c.hash);
    }
}

}  // namespace
}  // namespace qx
