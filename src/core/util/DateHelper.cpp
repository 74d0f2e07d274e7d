/*
 * Turns epoch seconds into translated texts and tests whether a week has passed. The age text and
 * the ban date rest on the Loop's clock and time zone, the two re-challenge methods on
 * TimeUtil::serverTime. Those two cut elapsed time to whole seconds alike, so the countdown has
 * run out exactly when hasItBeenMoreThanAWeek turns true.
 */
#include "core/util/DateHelper.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "platform/Loop.h"

namespace qx {

const std::array<const char*, 12> DateHelper::MONTH_KEYS = {
    "DATE_ABBR_JANUARY", "DATE_ABBR_FEBRUARY", "DATE_ABBR_MARCH",     "DATE_ABBR_APRIL",
    "DATE_ABBR_MAY",     "DATE_ABBR_JUNE",     "DATE_ABBR_JULY",      "DATE_ABBR_AUGUST",
    "DATE_ABBR_SEPTEMBER", "DATE_ABBR_OCTOBER", "DATE_ABBR_NOVEMBER", "DATE_ABBR_DECEMBER"};

namespace {

std::string text(const char* key, std::int64_t n) { return Translations::getText(key, Value::object({{"nb", n}})); }

// A number in plain decimal form, never with an exponent ("1002.5", "1700000000").
std::string plainDecimal(double d) {
    // The largest double has 309 digits in fixed form, hence the roomy buffer.
    char buf[400];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, ptr) : formatReal(d);
}

}  // namespace

std::string DateHelper::getDisplayedTimeFromTimestamp(double timestamp) {
    const std::int64_t age = TimeUtil::ageInSeconds(Loop::current().epochMs() / 1000.0, timestamp);
    // The steps run from the longest age down, each relying on the ones above having failed. A
    // month counts as 30 days: 100 days read 3 months, 59 days one month, 29 days 4 weeks.
    if (age >= 5184000) return text("NB_MONTHS", age / 2592000);
    if (age >= 2592000) return text("ONE_MONTH", 1);
    if (age >= 2419200) return text("NB_WEEKS", 4);
    if (age >= 1814400) return text("NB_WEEKS", 3);
    if (age >= 1209600) return text("NB_WEEKS", 2);
    if (age >= 604800) return text("ONE_WEEK", 1);
    return TimeUtil::getDayLadderText(age);
}

std::string DateHelper::getBannedUntilDate(double timestamp) {
    using namespace std::chrono;
    // Adding the offset first lets plain UTC day arithmetic give the local date: 23:30 at +60
    // minutes becomes 00:30 of the next day.
    const double local = timestamp + Loop::current().timezoneOffsetMinutes() * 60.0;
    // Floor, not truncation, puts a moment before 1970 in its own day: -1 second is day -1.
    const auto day = static_cast<std::int64_t>(std::floor(local / static_cast<double>(TimeUtil::SECONDS_IN_A_DAY)));
    const year_month_day date{sys_days{days{day}}};
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    return Translations::getText(MONTH_KEYS[month - 1], Value::object({{"date", dayOfMonth}}));
}

bool DateHelper::hasItBeenMoreThanAWeek(double lastPlayedTime) {
    // Fractions are dropped, so 604800.9 seconds is not yet more than a week; 604801 is.
    return static_cast<std::int64_t>(std::trunc(TimeUtil::serverTime() - lastPlayedTime)) > TimeUtil::SECONDS_IN_A_WEEK;
}

std::string DateHelper::timeLeftBeforeBeingAbleToRechallengeOpponent(double lastPlayedTime) {
    const double serverTime = TimeUtil::serverTime();
    const auto elapsed = static_cast<std::int64_t>(std::trunc(serverTime - lastPlayedTime));
    const std::int64_t left = TimeUtil::SECONDS_IN_A_WEEK - elapsed;
    if (left < 0) {
        Logger::customError(ErrorType::ERROR_DATE_COMPARE,
                            "serverTime:" + plainDecimal(serverTime) + ", lastPlayedTime:" + plainDecimal(lastPlayedTime));
        return {};
    }
    // Only the largest unit is shown, rounded down: 90000 seconds read 1 day, and the last 59
    // seconds read 0 minutes.
    if (left >= 86400) return text("NB_DAYS", left / 86400);
    if (left >= 3600) return text("NB_HOURS", left / 3600);
    return text("NB_MINS", left / 60);
}

}  // namespace qx
