/*
 * Checks the short display name built from a first name, a last name and a fallback, and the
 * remaining VIP time counted against a server clock that the test moves through the loop.
 */
#include "core/sdk/VonoUtil.h"

#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

TEST(VonoUtilTest, DisplayName) {
    // The initial keeps the case of the last name: "smith" gives "s.".
    EXPECT_EQ(VonoUtil::getVonoDisplayName("Anna", "smith", "Anna"), "Anna s.");
    EXPECT_EQ(VonoUtil::getVonoDisplayName("", "smith", "smith"), "s.");
    EXPECT_EQ(VonoUtil::getVonoDisplayName("Anna", "", "Anna"), "Anna");
    EXPECT_EQ(VonoUtil::getVonoDisplayName("", "", "anna_k"), "anna_k");
    EXPECT_EQ(VonoUtil::getVonoDisplayName("", "", "?"), "?");
    EXPECT_EQ(VonoUtil::getVonoDisplayName("", "", "anna_k", false), std::nullopt);
    // The initial is a whole character, not a byte: both bytes of the accented letter, C3 89, must
    // survive.
    EXPECT_EQ(VonoUtil::getVonoDisplayName("Zo\xC3\xA9", "\xC3\x89tienne", ""), "Zo\xC3\xA9 \xC3\x89.");
}

class VonoUtilVipTest : public test::CoreFixture {};

TEST_F(VonoUtilVipTest, RemainingVipTimeFollowsTheServerClock) {
    TimeUtil::setServerTime(1700000000);
    const double end = (1700000000 + 3 * 86400 + 5 * 3600) * 1000.0 + 999;
    EXPECT_EQ(VonoUtil::getRemainingVipDays(end), 3);
    EXPECT_EQ(VonoUtil::getRemainingVipMinutes(end), 4620);
    // Leaves 3 days and 999 ms, still 3 days; one more second leaves 1 ms less than 3 days, which
    // counts as 2.
    loop().advance(5 * 3600 * 1000);
    EXPECT_EQ(VonoUtil::getRemainingVipDays(end), 3);
    loop().advance(1000);
    EXPECT_EQ(VonoUtil::getRemainingVipDays(end), 2);
    const double now = TimeUtil::serverTime() * 1000;
    // No end, a past end, this very moment and less than a second ahead give 0, never a negative
    // number.
    for (const std::optional<double> none : {std::optional<double>(), std::optional<double>(1699999999000.0),
                                             std::optional<double>(now), std::optional<double>(now + 999)}) {
        EXPECT_EQ(VonoUtil::getRemainingVipDays(none), 0);
        EXPECT_EQ(VonoUtil::getRemainingVipMinutes(none), 0);
    }
}

}  // namespace
}  // namespace qx
