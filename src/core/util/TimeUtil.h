#pragma once

#include <cstdint>
#include <string>

namespace qx {

// The server clock, a cheap cached device time, the device's time-zone offset, ISO week ids
// and the short texts that tell how long ago something happened. Times are epoch seconds.
class TimeUtil {
public:
    TimeUtil() = delete;

    static constexpr std::int64_t SECONDS_IN_A_DAY = 86400;
    static constexpr std::int64_t SECONDS_IN_A_WEEK = 604800;
    // Device-clock reads closer than this on the app clock return the cached value.
    static constexpr std::int64_t SECONDS_CACHE_MS = 400;
    // The largest time-zone offset accepted, in minutes.
    static constexpr int MAX_TIMEZONE_OFFSET = 840;

    // The device time in whole epoch seconds, read at most once per 400 ms of app clock.
    static std::int64_t getCurrentTimestampInSeconds();
    // The last server time set, run on by the app clock since; the device time before any.
    static double serverTime();
    // Keeps the server's epoch seconds and the app clock of this moment.
    static void setServerTime(double seconds);
    // The short age text of a moment ("SHORT_N_MINS_AGO" and the others), for the home rows.
    static std::string getDisplayedTimeFromTimestamp(double timestamp);
    // The last-online text of a moment ("NB_MINS" and the others).
    static std::string getLastOnlineTimeFromTimestamp(double timestamp);
    // Whole seconds from then to now; a moment ahead of now counts a week more.
    static std::int64_t ageInSeconds(double now, double then);
    // The age text of the day ladder, "NB_DAYS" down to "NB_MIN", for an age in seconds.
    static std::string getDayLadderText(std::int64_t age);
    // UTC minus local time in minutes (-120 two hours east of UTC); 0, reported once per run,
    // when the device gives more than 840 either way.
    static int getTimezoneOffset();
    // The ISO 8601 week of the moment's UTC date: week-year × 100 + week number.
    static int getWeekId(double timestamp);

    // Forgets the cached seconds, the server time and the time-zone report (tests).
    static void reset();

private:
    static std::int64_t _lastSeconds;
    static std::int64_t _lastSecondsCheckedMS;
    static double _lastServerTime;
    static std::int64_t _appTimeAtLastServerTimeUpdate;
    static bool _loggedTzOffsetError;
};

}  // namespace qx
