#pragma once

#include <array>
#include <string>

namespace qx {

// Longer age texts (up to months), the day of a ban's end and the re-challenge countdown.
// Times are epoch seconds.
class DateHelper {
public:
    DateHelper() = delete;

    // The month keys, January first.
    static const std::array<const char*, 12> MONTH_KEYS;

    // The long age text of a moment ("NB_MONTHS" down to "NB_MIN"), from the device clock.
    static std::string getDisplayedTimeFromTimestamp(double timestamp);
    // The moment's month key translated with its local day of the month as "{date}".
    static std::string getBannedUntilDate(double timestamp);
    // Whether more than a week has passed on the server clock since lastPlayedTime.
    static bool hasItBeenMoreThanAWeek(double lastPlayedTime);
    // The time left of the week after lastPlayedTime ("NB_DAYS", "NB_HOURS" or "NB_MINS"); an
    // empty text and an ERROR_DATE_COMPARE report once it has run out.
    static std::string timeLeftBeforeBeingAbleToRechallengeOpponent(double lastPlayedTime);
};

}  // namespace qx
