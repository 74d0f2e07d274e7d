/*
 * Keeps two times that both lean on the loop's app clock: a device time in whole seconds, cached
 * briefly, and a server time run on from the last value set. Age texts measure a moment against
 * the cached device time, not the server's, and pick a translation key by descending thresholds.
 * Week ids come from the timestamp alone. The kept state is static, so all callers share it until
 * reset.
 */
#include "core/util/TimeUtil.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "platform/DeviceProfile.h"
#include "platform/Loop.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &TimeUtil::reset);
}  // namespace

std::int64_t TimeUtil::_lastSeconds = -1;
std::int64_t TimeUtil::_lastSecondsCheckedMS = -1;
double TimeUtil::_lastServerTime = 0;
std::int64_t TimeUtil::_appTimeAtLastServerTimeUpdate = 0;
bool TimeUtil::_loggedTzOffsetError = false;

namespace {

// The integer part of age / unit + 0.5.
std::int64_t rounded(std::int64_t age, double unit) {
    return static_cast<std::int64_t>(static_cast<double>(age) / unit + 0.5);
}

std::string text(const char* key, std::int64_t n) { return Translations::getText(key, Value::object({{"nb", n}})); }

}  // namespace

std::int64_t TimeUtil::getCurrentTimestampInSeconds() {
    const Loop& loop = Loop::current();
    const TimeMs now = loop.now();
    // A negative check time means that nothing is cached. An app clock that has gone back also
    // forces a new read.
    if (_lastSecondsCheckedMS >= 0 && now >= _lastSecondsCheckedMS && now - _lastSecondsCheckedMS < SECONDS_CACHE_MS)
        return _lastSeconds;
    _lastSeconds = static_cast<std::int64_t>(std::floor(loop.epochMs() / 1000.0));
    _lastSecondsCheckedMS = now;
    return _lastSeconds;
}

double TimeUtil::serverTime() {
    const Loop& loop = Loop::current();
    // 0 stands for "not set". After setServerTime(1000) at app time 5000 ms, a call at 7500 ms
    // gives 1002.5.
    if (_lastServerTime == 0) return loop.epochMs() / 1000.0;
    return _lastServerTime + static_cast<double>(loop.now() - _appTimeAtLastServerTimeUpdate) / 1000.0;
}

void TimeUtil::setServerTime(double seconds) {
    _lastServerTime = seconds;
    _appTimeAtLastServerTimeUpdate = Loop::current().now();
}

std::string TimeUtil::getDisplayedTimeFromTimestamp(double timestamp) {
    const std::int64_t age = ageInSeconds(static_cast<double>(getCurrentTimestampInSeconds()), timestamp);
    // The order matters, as each test relies on the larger ages being gone. The cuts at 3540 and
    // 82800 lie early enough that rounding gives neither 60 minutes nor 24 hours. 5400 seconds
    // still read as 1 hour, 5401 as 2.
    if (age >= 604800) return text("SHORT_N_WEEKS_AGO", rounded(age, 604800));
    if (age >= 82800) return text("SHORT_N_DAYS_AGO", rounded(age, 86400));
    if (age > 5400) return text("SHORT_N_HOURS_AGO", rounded(age, 3600));
    if (age >= 3540) return text("SHORT_N_HOURS_AGO", 1);
    if (age > 90) return text("SHORT_N_MINS_AGO", rounded(age, 60));
    return text("SHORT_NOW_AGO", 0);
}

std::string TimeUtil::getLastOnlineTimeFromTimestamp(double timestamp) {
    const std::int64_t age = ageInSeconds(static_cast<double>(getCurrentTimestampInSeconds()), timestamp);
    if (age >= 604800) return text("MORE_THAN_WEEK", 0);
    return getDayLadderText(age);
}

std::int64_t TimeUtil::ageInSeconds(double now, double then) {
    // Truncation makes a lead of less than a second 0, so it does not gain the week; a lead of 60
    // seconds gives 604740.
    auto age = static_cast<std::int64_t>(std::trunc(now - then));
    if (age < 0) age += SECONDS_IN_A_WEEK;
    return age;
}

std::string TimeUtil::getDayLadderText(std::int64_t age) {
    // A day and a half is where rounding first reaches 2 (129600 / 86400 + 0.5), so the singular
    // key below covers all that rounds to 1.
    if (age >= 129600) return text("NB_DAYS", rounded(age, 86400));
    if (age >= 82800) return text("NB_DAY", 1);
    if (age > 5400) return text("NB_HOURS", rounded(age, 3600));
    if (age >= 3540) return text("NB_HOUR", 1);
    if (age > 90) return text("NB_MINS", rounded(age, 60));
    return text("NB_MIN", 1);
}

int TimeUtil::getTimezoneOffset() {
    // The loop gives minutes east of UTC; the offset sent is UTC minus local time.
    const int offset = -Loop::current().timezoneOffsetMinutes();
    if (std::abs(offset) <= MAX_TIMEZONE_OFFSET) return offset;
    // The flag limits the report only; later calls with such an offset still return 0.
    if (!_loggedTzOffsetError) {
        _loggedTzOffsetError = true;
        Logger::customError(ErrorType::ERROR_INVALID_TIMEZONE_OFFSET,
                            DeviceProfile::current().manufacturer + " reported invalid timezoneOffset of " +
                                std::to_string(offset));
    }
    return 0;
}

int TimeUtil::getWeekId(double timestamp) {
    using namespace std::chrono;
    // floor, unlike a plain cast, puts moments before 1970 on the right day.
    const auto day = static_cast<std::int64_t>(std::floor(timestamp / static_cast<double>(SECONDS_IN_A_DAY)));
    // 1970-01-01 was a Thursday; 0 is Monday.
    const std::int64_t weekday = ((day + 3) % 7 + 7) % 7;
    // An ISO week belongs to the year that holds its Thursday. For Friday 2021-01-01 that is
    // 2020-12-31, day 365 counted from 0, so the week is 365 / 7 + 1 = 53 and the id 202053.
    const std::int64_t thursday = day - weekday + 3;
    const year_month_day date{sys_days{days{thursday}}};
    const int weekYear = static_cast<int>(date.year());
    const std::int64_t firstDay = sys_days{year{weekYear} / January / 1}.time_since_epoch().count();
    const auto week = static_cast<int>((thursday - firstDay) / 7 + 1);
    return weekYear * 100 + week;
}

void TimeUtil::reset() {
    _lastSeconds = -1;
    _lastSecondsCheckedMS = -1;
    _lastServerTime = 0;
    _appTimeAtLastServerTimeUpdate = 0;
    _loggedTzOffsetError = false;
}

}  // namespace qx
