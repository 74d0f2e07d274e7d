/*
 * Checks how a count of milliseconds is split into parts from days down, given as totals, and
 * built from two dates.
 */
#include "core/value/TimeSpan.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(TimeSpanTest, PartsTakeTheSignOfTheTotal) {
    struct Case {
        TimeSpan span;
        std::int64_t days, hours, minutes, seconds, ms;
    };
    // Parts are cut towards zero: -90 seconds is -1 minute and -30 seconds, not -2 minutes and
    // +30. 90061001 is 86400000 + 3600000 + 60000 + 1000 + 1, one of each unit.
    const Case cases[] = {
        {TimeSpan::fromSeconds(-90), 0, 0, -1, -30, 0},
        {TimeSpan::fromMilliseconds(1.9), 0, 0, 0, 0, 1},
        {TimeSpan::fromMilliseconds(-1.5), 0, 0, 0, 0, -2},  // rounded down
        {TimeSpan::fromDays(1.5), 1, 12, 0, 0, 0},
        {TimeSpan::fromHours(49) , 2, 1, 0, 0, 0},
        {TimeSpan::fromMinutes(61.5), 0, 1, 1, 30, 0},
        {TimeSpan(90061001), 1, 1, 1, 1, 1},
        {TimeSpan(-90061001), -1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const auto total = c.span.totalMilliseconds();
        EXPECT_EQ(c.span.days(), c.days) << total;
        EXPECT_EQ(c.span.hours(), c.hours) << total;
        EXPECT_EQ(c.span.minutes(), c.minutes) << total;
        EXPECT_EQ(c.span.seconds(), c.seconds) << total;
        EXPECT_EQ(c.span.milliseconds(), c.ms) << total;
    }
}

TEST(TimeSpanTest, TotalsDatesAndAdd) {
    // The span is the second date minus the first: 36 hours, or 129600000 ms. In the last check
    // the second date is earlier, so 4 - 10 gives -6.
    const TimeSpan span = TimeSpan::fromDates(1000, 1000 + 36 * 3600000.0);
    EXPECT_DOUBLE_EQ(span.totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.totalHours(), 36);
    EXPECT_DOUBLE_EQ(span.totalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 129600);
    EXPECT_EQ(span.totalMilliseconds(), 129600000);
    EXPECT_DOUBLE_EQ(span.add(5000), 5000 + 129600000.0);
    EXPECT_EQ(TimeSpan::fromDates(10, 4).totalMilliseconds(), -6);
}

}  // namespace
}  // namespace qx
