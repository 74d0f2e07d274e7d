/*
 * Checks the texts DateHelper builds for ages, dates and remaining times, and which clock each one
 * follows. Long ages are measured on the device clock, set through the loop's epoch, while the
 * rechallenge wait and the week check use TimeUtil's server time, which moves on only as the loop
 * advances. The expected strings show the chosen text key and its number.
 */
#include "core/util/DateHelper.h"

#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"
#include "support/CoreFixture.h"
#include "support/FakeTextProvider.h"

namespace qx {
namespace {

constexpr double kNow = 1767225600;  // the virtual device clock, in seconds
constexpr double kDay = 86400;

class DateHelperTest : public test::CoreFixture {
protected:
    DateHelperTest() { loop().setEpochMs(kNow * 1000); }
    test::FakeTextProvider texts;
};

TEST_F(DateHelperTest, LongAgeTextsAtTheirBoundaries) {
    struct Case {
        double age;
        const char* text;
    };
    // Minutes, hours and days go up around the half, weeks and months are cut down: 91 s is
    // already 2 minutes and 36 h is 2 days, but 1209599 s, one second short of 14 days, is still
    // one week. A month counts as 30 days, so 89 days give 2. A time 10 s in the future reads as 7
    // days.
    const Case cases[] = {
        {90, "NB_MIN nb=1"},           {91, "NB_MINS nb=2"},
        {3540, "NB_HOUR nb=1"},        {5401, "NB_HOURS nb=2"},
        {82800, "NB_DAY nb=1"},        {35 * 3600, "NB_DAY nb=1"},
        {36 * 3600, "NB_DAYS nb=2"},   {604799, "NB_DAYS nb=7"},
        {604800, "ONE_WEEK nb=1"},     {1209599, "ONE_WEEK nb=1"},
        {1209600, "NB_WEEKS nb=2"},    {1814400, "NB_WEEKS nb=3"},
        {2419200, "NB_WEEKS nb=4"},    {2591999, "NB_WEEKS nb=4"},
        {2592000, "ONE_MONTH nb=1"},   {59 * kDay, "ONE_MONTH nb=1"},
        {60 * kDay, "NB_MONTHS nb=2"}, {89 * kDay, "NB_MONTHS nb=2"},
        {120 * kDay, "NB_MONTHS nb=4"}, {-10, "NB_DAYS nb=7"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateHelper::getDisplayedTimeFromTimestamp(kNow - c.age), c.text) << c.age;
}

TEST_F(DateHelperTest, LongAgeReadsTheDeviceClockAfresh) {
    EXPECT_EQ(DateHelper::getDisplayedTimeFromTimestamp(kNow), "NB_MIN nb=1");
    loop().advance(100);
    // A clock value kept from the first call would still give one minute here.
    loop().setEpochMs((kNow + 3 * kDay) * 1000);
    EXPECT_EQ(DateHelper::getDisplayedTimeFromTimestamp(kNow), "NB_DAYS nb=3");
}

TEST_F(DateHelperTest, BannedUntilDateUsesTheLocalDay) {
    const double lateMarch31 = 1617233400;  // 2021-03-31 23:30 UTC
    EXPECT_EQ(DateHelper::getBannedUntilDate(lateMarch31), "DATE_ABBR_MARCH date=31");
    // One hour east of UTC, 23:30 becomes 00:30 on the next day, which also changes the month.
    loop().setTimezoneOffsetMinutes(60);
    EXPECT_EQ(DateHelper::getBannedUntilDate(lateMarch31), "DATE_ABBR_APRIL date=1");
    loop().setTimezoneOffsetMinutes(-600);
    EXPECT_EQ(DateHelper::getBannedUntilDate(1609459200), "DATE_ABBR_DECEMBER date=31");  // 2021-01-01 UTC
}

TEST_F(DateHelperTest, RechallengeCountdown) {
    TimeUtil::setServerTime(1700000000);
    struct Case {
        double elapsed;
        const char* text;
    };
    // Elapsed time is taken from seven days and cut down to the largest whole unit: 6 days and 1 s
    // leave 23:59:59, shown as 23 hours. At exactly seven days the text still exists, with 0
    // minutes.
    const Case cases[] = {
        {0, "NB_DAYS nb=7"},
        {kDay + 1, "NB_DAYS nb=5"},
        {6 * kDay, "NB_DAYS nb=1"},
        {6 * kDay + 1, "NB_HOURS nb=23"},
        {6 * kDay + 23 * 3600, "NB_HOURS nb=1"},
        {6 * kDay + 23 * 3600 + 1, "NB_MINS nb=59"},
        {7 * kDay - 59, "NB_MINS nb=0"},
        {7 * kDay, "NB_MINS nb=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateHelper::timeLeftBeforeBeingAbleToRechallengeOpponent(1700000000 - c.elapsed), c.text) << c.elapsed;
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(DateHelperTest, RunOutCountdownIsEmptyAndReported) {
    TimeUtil::setServerTime(1700000000);
    // Half a second on the server clock, which reappears as the .5 in the logged serverTime.
    loop().advance(500);
    EXPECT_EQ(DateHelper::timeLeftBeforeBeingAbleToRechallengeOpponent(1700000000 - 7 * kDay - 1), "");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30400);
    EXPECT_EQ(clientLogs.entries[0].message, "serverTime:1700000000.5, lastPlayedTime:1699395199");
}

TEST_F(DateHelperTest, MoreThanAWeekOnTheServerClock) {
    TimeUtil::setServerTime(1700000000);
    EXPECT_FALSE(DateHelper::hasItBeenMoreThanAWeek(1700000000 - 604800));
    EXPECT_TRUE(DateHelper::hasItBeenMoreThanAWeek(1700000000 - 604801));
    loop().setEpochMs(0);  // the device clock does not count
    // Server time gains one second, so the timestamp that was exactly a week old, and not yet more
    // than a week, now is.
    loop().advance(1000);
    EXPECT_TRUE(DateHelper::hasItBeenMoreThanAWeek(1700000000 - 604800));
}

}  // namespace
}  // namespace qx
