/*
 * Checks the clock helpers against a virtual device clock: texts for ages, the cached device
 * seconds, the server clock, the timezone offset and week numbers. The loop has two notions of
 * time that the tests play against each other: advance() lets time pass, while setEpochMs() only
 * moves the wall clock. The cache and the server clock follow the first and must not be disturbed
 * by the second.
 */
#include "core/util/TimeUtil.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeTextProvider.h"

namespace qx {
namespace {

constexpr double kTimeUtilNow = 1767225600;  // the virtual device clock, in seconds

class TimeUtilTest : public test::CoreFixture {
protected:
    // The clock is set in milliseconds, while the helpers take and return seconds.
    TimeUtilTest() { loop().setEpochMs(kTimeUtilNow * 1000); }
    // Answers with the key and its values, as in "NB_DAYS nb=2", so the tests see which text was
    // chosen and with what number.
    test::FakeTextProvider texts;
};

struct AgeCase {
    double age;
    const char* text;
};

// Counts are rounded to the nearest unit: 91 seconds are 1.52 minutes and give 2. An exact half
// goes down for hours (5400 gives 1) but up for weeks (3.5 gives 4). A unit ends before it is
// full: 59 minutes already read as an hour and 23 hours as a day. An age of -10 becomes 604790 and
// reads as 7 days.
TEST_F(TimeUtilTest, ShortAgeTextsAtTheirBoundaries) {
    const AgeCase cases[] = {
        {0, "SHORT_NOW_AGO nb=0"},          {90, "SHORT_NOW_AGO nb=0"},
        {91, "SHORT_N_MINS_AGO nb=2"},      {3539, "SHORT_N_MINS_AGO nb=59"},
        {3540, "SHORT_N_HOURS_AGO nb=1"},   {5400, "SHORT_N_HOURS_AGO nb=1"},
        {5401, "SHORT_N_HOURS_AGO nb=2"},   {82799, "SHORT_N_HOURS_AGO nb=23"},
        {82800, "SHORT_N_DAYS_AGO nb=1"},   {604799, "SHORT_N_DAYS_AGO nb=7"},
        {604800, "SHORT_N_WEEKS_AGO nb=1"}, {3 * 604800 + 302400, "SHORT_N_WEEKS_AGO nb=4"},
        {90.9, "SHORT_NOW_AGO nb=0"},  // cut to whole seconds
        {-10, "SHORT_N_DAYS_AGO nb=7"},  // ahead of the device clock: a week more
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::getDisplayedTimeFromTimestamp(kTimeUtilNow - c.age), c.text) << c.age;
}

// The boundaries are those of the short texts, but one and many have separate keys, the least is
// one minute, and from a full week on there is a single text without a count. Half a day rounds
// up: 129600 seconds are 1.5 days and give 2.
TEST_F(TimeUtilTest, LastOnlineTextsAtTheirBoundaries) {
    const AgeCase cases[] = {
        {0, "NB_MIN nb=1"},        {90, "NB_MIN nb=1"},       {91, "NB_MINS nb=2"},
        {3539, "NB_MINS nb=59"},   {3540, "NB_HOUR nb=1"},    {5400, "NB_HOUR nb=1"},
        {5401, "NB_HOURS nb=2"},   {82799, "NB_HOURS nb=23"}, {82800, "NB_DAY nb=1"},
        {129599, "NB_DAY nb=1"},   {129600, "NB_DAYS nb=2"},  {604799, "NB_DAYS nb=7"},
        {604800, "MORE_THAN_WEEK nb=0"}, {-10, "NB_DAYS nb=7"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::getLastOnlineTimeFromTimestamp(kTimeUtilNow - c.age), c.text) << c.age;
}

TEST_F(TimeUtilTest, DeviceSecondsAreReadAtMostEvery400Ms) {
    loop().setEpochMs(kTimeUtilNow * 1000 + 800);
    EXPECT_EQ(TimeUtil::getCurrentTimestampInSeconds(), kTimeUtilNow);
    loop().advance(300);  // the device clock is now past the next second
    EXPECT_EQ(TimeUtil::getCurrentTimestampInSeconds(), kTimeUtilNow);
    loop().setEpochMs(kTimeUtilNow * 1000 + 50000);
    EXPECT_EQ(TimeUtil::getCurrentTimestampInSeconds(), kTimeUtilNow) << "still cached";
    // Completes 400 ms since the first reading, so the clock is read again: 50100 ms past the
    // start, cut to 50 seconds.
    loop().advance(100);
    EXPECT_EQ(TimeUtil::getCurrentTimestampInSeconds(), kTimeUtilNow + 50);
}

TEST_F(TimeUtilTest, ServerClockRunsOnFromTheLastServerTime) {
    loop().setEpochMs(kTimeUtilNow * 1000 + 250);
    EXPECT_DOUBLE_EQ(TimeUtil::serverTime(), kTimeUtilNow + 0.25) << "the device time before any server time";
    TimeUtil::setServerTime(1000);
    loop().advance(1000);
    loop().setEpochMs(5e12);  // the device clock jumps ahead
    loop().advance(1500);
    loop().setEpochMs(1);  // and back
    // 1000 plus the 1.0 and 1.5 seconds that passed in the loop; neither jump of the wall clock
    // counts.
    EXPECT_DOUBLE_EQ(TimeUtil::serverTime(), 1002.5);
    TimeUtil::setServerTime(2000);
    EXPECT_DOUBLE_EQ(TimeUtil::serverTime(), 2000);
}

TEST_F(TimeUtilTest, TimezoneOffsetIsUtcMinusLocal) {
    const std::pair<int, int> cases[] = {{120, -120}, {-300, 300}, {0, 0}, {840, -840}, {-840, 840}};
    for (auto [east, offset] : cases) {
        loop().setTimezoneOffsetMinutes(east);
        EXPECT_EQ(TimeUtil::getTimezoneOffset(), offset) << east;
    }
    // 840 minutes either way are still valid, so the limits themselves report nothing.
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(TimeUtilTest, InvalidTimezoneOffsetIsZeroAndReportedOncePerRun) {
    loop().setTimezoneOffsetMinutes(900);
    EXPECT_EQ(TimeUtil::getTimezoneOffset(), 0);
    // One minute past the limit: the answer is zero again, but the log keeps only the first
    // report, whose -900 has the sign already turned.
    loop().setTimezoneOffsetMinutes(-841);
    EXPECT_EQ(TimeUtil::getTimezoneOffset(), 0);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30002);
    EXPECT_EQ(clientLogs.entries[0].message, "Apple iOS reported invalid timezoneOffset of -900");
}

// The id is the ISO 8601 week year times 100 plus the week. Weeks start on Monday and belong to
// the year of their Thursday, so Sunday 2021-01-03 is still in week 53 of 2020 and gives 202053.
// Times before 1970 must round down to the day: -302400 is -3.5 days and means day -4, a Sunday;
// cut to -3 it would be Monday, already in week 197001.
TEST_F(TimeUtilTest, WeekIdsAroundNewYear) {
    struct Case {
        const char* when;
        double timestamp;
        int weekId;
    };
    const Case cases[] = {
        {"2021-01-03 00:00", 1609632000, 202053},
        {"2021-01-03 23:59:59", 1609718399, 202053},
        {"2021-01-04 00:00", 1609718400, 202101},
        {"2021-01-07 12:00", 1610020800, 202101},
        {"2019-12-29 23:59:59", 1577663999, 201952},
        {"2019-12-30 00:00", 1577664000, 202001},
        {"2020-12-31 12:00", 1609416000, 202053},
        {"2026-01-01 00:00", 1767225600, 202601},
        {"2027-01-03 12:00", 1798977600, 202653},
        {"1970-01-01 00:00", 0, 197001},
        {"1969-12-28 12:00", -302400, 196952},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::getWeekId(c.timestamp), c.weekId) << c.when;
}

}  // namespace
}  // namespace qx
