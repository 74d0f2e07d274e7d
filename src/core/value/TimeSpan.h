#pragma once

#include <cstdint>

namespace qx {

// An immutable duration in whole milliseconds with day, hour, minute and second parts; parts
// take the sign of the total. Dates are epoch milliseconds.
class TimeSpan {
public:
    static constexpr std::int64_t MILLISECONDS_IN_DAY = 86400000;
    static constexpr std::int64_t MILLISECONDS_IN_HOUR = 3600000;
    static constexpr std::int64_t MILLISECONDS_IN_MINUTE = 60000;
    static constexpr std::int64_t MILLISECONDS_IN_SECOND = 1000;

    // A span of milliseconds, rounded down to a whole number.
    explicit TimeSpan(double milliseconds = 0);

    // The span from start to end (end minus start).
    static TimeSpan fromDates(double startMs, double endMs) { return TimeSpan(endMs - startMs); }
    static TimeSpan fromMilliseconds(double ms) { return TimeSpan(ms); }
    static TimeSpan fromSeconds(double s) { return TimeSpan(s * MILLISECONDS_IN_SECOND); }
    static TimeSpan fromMinutes(double m) { return TimeSpan(m * MILLISECONDS_IN_MINUTE); }
    static TimeSpan fromHours(double h) { return TimeSpan(h * MILLISECONDS_IN_HOUR); }
    static TimeSpan fromDays(double d) { return TimeSpan(d * MILLISECONDS_IN_DAY); }

    // Whole days.
    std::int64_t days() const { return _ms / MILLISECONDS_IN_DAY; }
    // Hours past the whole days (0 to 23).
    std::int64_t hours() const { return _ms / MILLISECONDS_IN_HOUR % 24; }
    // Minutes past the whole hours.
    std::int64_t minutes() const { return _ms / MILLISECONDS_IN_MINUTE % 60; }
    // Seconds past the whole minutes.
    std::int64_t seconds() const { return _ms / MILLISECONDS_IN_SECOND % 60; }
    // Milliseconds past the whole seconds.
    std::int64_t milliseconds() const { return _ms % MILLISECONDS_IN_SECOND; }

    // The whole length in each unit, with a fraction.
    double totalDays() const { return static_cast<double>(_ms) / MILLISECONDS_IN_DAY; }
    double totalHours() const { return static_cast<double>(_ms) / MILLISECONDS_IN_HOUR; }
    double totalMinutes() const { return static_cast<double>(_ms) / MILLISECONDS_IN_MINUTE; }
    double totalSeconds() const { return static_cast<double>(_ms) / MILLISECONDS_IN_SECOND; }
    std::int64_t totalMilliseconds() const { return _ms; }

    // The date that lies the span's length after date.
    double add(double dateMs) const { return dateMs + static_cast<double>(_ms); }

    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;

private:
    std::int64_t _ms;
};

}  // namespace qx
