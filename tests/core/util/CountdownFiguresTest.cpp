/*
 * Checks how CountdownFigures::until splits the time left before an end into whole minutes and
 * seconds, with a flag that says the count is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/util/CountdownFigures.h"

namespace qx {
namespace {

TEST(CountdownFiguresTest, MinutesCarryTheHoursAndTheCountEndsUnderOneSecond) {
    constexpr double end = 1700000000;
    struct Case {
        std::string name;
        double left;
        CountdownFigures figures;
    };
    const std::vector<Case> cases = {
        {"75 min 3 s", 75 * 60 + 3, {75, 3, false}},
        {"an hour", 3600, {60, 0, false}},
        {"12 min 5.9 s, rounded down", 12 * 60 + 5.9, {12, 5, false}},
        {"one whole second", 1, {0, 1, false}},
        {"just under a second", 0.999, {0, 0, true}},
        {"0.4 s", 0.4, {0, 0, true}},
        {"the end itself", 0, {0, 0, true}},
        {"passed long ago", -3600, {0, 0, true}},
        {"no end at all", -end, {0, 0, true}},
        {"not a number", std::nan(""), {0, 0, true}},
    };
    // The second argument is the current time: 3600 s left means end - 3600, and a negative value
    // puts it after the end, which must give zeros, not negative figures.
    for (const Case& c : cases) EXPECT_EQ(CountdownFigures::until(end, end - c.left), c.figures) << c.name;
}

}  // namespace
}  // namespace qx
