#include <gtest/gtest.h>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class WeeklyResetEndpointsTest : public SignedUpServerTest {};

// 1 700 000 000 s is Tuesday 14 November 2023: week 202346, the closed week 202345.
TEST_F(WeeklyResetEndpointsTest, TheClosedWeekIsCollectedOnceThenTheCurrentWeekShows) {
    const Json got = post("api/v3/pvp/weeklyreset/get", {});
    EXPECT_EQ(got["lastResetWeekId"], 202345);
    EXPECT_TRUE(got.contains("nextClaimDate"));
    EXPECT_EQ(got["numOpponents"], 0);
    EXPECT_EQ(got["numMatches"], 0);
    EXPECT_EQ(got["wonAgainstOpponentIds"], Json::array());
    const int powerups = player()["powerups"];

    const Json collected = post("api/v3/pvp/weeklyreset/collect", {});
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(collected["lastResetWeekId"], 202346);
    EXPECT_EQ(collected["user"]["powerups"], powerups) << "nobody beaten: nothing paid";
    for (const char* key : {"nextClaimDate", "numOpponents", "numMatches", "wonAgainstOpponentIds"})
        EXPECT_TRUE(collected.contains(key)) << key;

    const Json again = post("api/v3/pvp/weeklyreset/collect", {});
    EXPECT_EQ(again["error"], "WeeklyResetAlreadyCollected");
    EXPECT_EQ(post("api/v3/pvp/weeklyreset/get", {})["lastResetWeekId"], 202346) << "nothing left to offer";

    clock.advance(7 * 86400 * 1000.0);
    EXPECT_EQ(post("api/v3/pvp/weeklyreset/get", {})["lastResetWeekId"], 202346) << "the next closed week is open";
    EXPECT_FALSE(post("api/v3/pvp/weeklyreset/collect", {}).contains("error"));
}

}  // namespace
}  // namespace qx::localserver::test
