/*
 * Splits second counts into hours, minutes and seconds with integer division, turns a timestamp
 * into a local day and month for a label, and picks the translation keys of a VIP duration. The
 * formatters depend on nothing but their argument and share pad2 for two-digit parts. Only the
 * week label reads the shared state, for its translated template, and it writes its result
 * straight into the text field.
 */
#include "ui/UIUtils.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Loop.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtilsState.h"

namespace qx {

namespace {

UIUtilsState& uiUtilsTimeFormatsState() { return UIUtilsState::get(); }

// A negative number gets no zero in front: 5 gives "05", -5 gives "-5".
std::string pad2(int n) { return (n < 10 && n >= 0 ? "0" : "") + std::to_string(n); }

// The civil date (year, month 1-12, day) of a day count since 1970-01-01.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // Counts from 0000-03-01 instead, so that a leap day is the last day of its year and needs no
    // special case. Day 0 becomes 719468, which ends as era 4, year 369 of the era, day 306 and
    // month index 10: 1 January 1970.
    z += 719468;
    // An era is 400 years, 146097 days. The subtraction makes the division round down for negative
    // counts, which keeps doe within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::string replaceFirst(std::string text, const std::string& search, const std::string& replacement) {
    const auto at = text.find(search);
    if (at != std::string::npos) text.replace(at, search.size(), replacement);
    return text;
}

}  // namespace

std::string UIUtils::formatTime(int seconds) {
    const int hours = seconds / 3600;
    // Seconds are dropped, not rounded, from one hour on: 3725 gives "1h 2m".
    if (hours >= 1) return std::to_string(hours) + "h " + std::to_string(seconds % 3600 / 60) + "m";
    return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
}

std::string UIUtils::getHoursMinutesAndSecondsString(int seconds) {
    const int hours = seconds / 3600;
    const int rest = seconds % 3600;
    const int minutes = rest / 60;
    // Minutes are padded only behind an hour: 3725 gives "1:02:05", 125 gives "2:05".
    std::string out = hours != 0 ? std::to_string(hours) + ":" + pad2(minutes) : std::to_string(minutes);
    return out + ":" + pad2(rest % 60);
}

std::array<std::string, 3> UIUtils::getHoursMinutesAndSeconds(int seconds) {
    const int rest = seconds % 3600;
    return {std::to_string(seconds / 3600), pad2(rest / 60), pad2(rest % 60)};
}

std::string UIUtils::getMinutesAndSecondsString(double seconds) {
    // Rounding comes before the split so that the seconds carry into the minutes: 59.6 gives
    // "1:00", not "0:60".
    const auto total = static_cast<std::int64_t>(std::floor(seconds + 0.5));
    return std::to_string(total / 60) + ":" + pad2(static_cast<int>(total % 60));
}

void UIUtils::displayMonthAndWeekFromNextSundayTimestamp(const std::shared_ptr<TextField>& field, int weekOffset,
                                                         double timestampNextSunday) {
    // The arithmetic is in double because four weeks of milliseconds already exceed a 32-bit int.
    // The zone offset is added before the division into days, so that the day changes at local
    // midnight.
    const double ms = timestampNextSunday - weekOffset * 7.0 * 86400000.0 +
                      Loop::current().timezoneOffsetMinutes() * 60000.0;
    int year = 0, month = 0, day = 0;
    civilFromDays(static_cast<std::int64_t>(std::floor(ms / 86400000.0)), year, month, day);
    std::string text = uiUtilsTimeFormatsState().translations ? uiUtilsTimeFormatsState().translations->getText("STATS_WEEK") : "STATS_WEEK";
    text = replaceFirst(text, "{day}", pad2(day));
    text = replaceFirst(text, "{month}", pad2(month));
    FontManager::setFormatedText(field, text);
}

UIUtils::VipDurationKey UIUtils::getVipDurationKey(int days, bool allValues) {
    VipDurationKey r;
    // No duration counts in years, months or weeks: 0 days and less take the days row.
    if (days > 0 && days % 365 == 0) {
        // Years are tested before months because some counts fit both: 2190 days is 6 years here,
        // not 73 months.
        r.amount = days / 365;
        r.key = r.amount == 1 ? "VIP_DURATION_ONE_YEAR" : "VIP_DURATION_YEARS";
        r.subscriptionPlanKey = "SUBSCRIPTION_A_YEAR";
        r.subscriptionKey = "SUBSCRIPTION_ANNUAL";
    } else if (days > 0 && (days % 30 == 0 || days % 31 == 0)) {
        // Dividing by 30 serves both month lengths for short durations: 31 gives 1 and 62 gives 2.
        // Months also win over weeks, so 210 days is 7 months, not 30 weeks.
        r.amount = days / 30;
        const bool one = r.amount == 1;
        r.key = one ? "VIP_DURATION_ONE_MONTH" : "VIP_DURATION_MONTHS";
        r.subscriptionPlanKey = one ? "SUBSCRIPTION_A_MONTH" : "VIP_DURATION_MONTHS";
        r.subscriptionKey = one ? "SUBSCRIPTION_MONTHLY" : "VIP_DURATION_MONTHS";
    } else if (days > 0 && days % 7 == 0) {
        r.amount = days / 7;
        r.key = r.amount == 1 ? "VIP_DURATION_ONE_WEEK" : "VIP_DURATION_WEEKS";
        // Without allValues both subscription keys stay empty for weeks, as they do for every
        // duration in the days row.
        if (allValues) {
            r.subscriptionPlanKey = "SUBSCRIPTION_A_WEEK";
            r.subscriptionKey = "SUBSCRIPTION_WEEKLY";
        }
    } else {
        r.amount = days;
        r.key = days == 1 ? "VIP_DURATION_ONE_DAY" : "VIP_DURATION_DAYS";
    }
    return r;
}

}  // namespace qx
