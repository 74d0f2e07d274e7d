#pragma once

#include <cstdint>

namespace qx {

// The two figures of the app's minute-and-second countdowns (the double-coins buttons of the
// result screen and the carousel's double-coins and VIP slides): the whole minutes left, hours
// included (75 minutes read 75), and the whole seconds within the last minute, both rounded
// down and never below 0. The count is over once less than one whole second is left.
struct CountdownFigures {
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    bool over = true;

    // The figures from now to the end, both in epoch seconds with a fraction.
    static CountdownFigures until(double endSeconds, double nowSeconds);
    // The same against the server clock (TimeUtil::serverTime).
    static CountdownFigures untilServerTime(double endSeconds);

    friend bool operator==(const CountdownFigures&, const CountdownFigures&) = default;
};

}  // namespace qx
