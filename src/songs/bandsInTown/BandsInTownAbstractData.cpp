/*
 * Reads text and dates out of a decoded concert record. field() turns a member into text, and
 * dateField() passes that text through toDate() and the formatter, falling back to the text as
 * received when no date is found. A record that isn't an object reads as empty text.
 */
#include "songs/bandsInTown/BandsInTownAbstractData.h"

#include "core/util/TextPattern.h"
#include "platform/DateTimeFormatter.h"
#include "platform/Loop.h"

namespace qx {

namespace {

std::string textOf(const Value& value) {
    if (value.isNull()) return "";
    if (value.isText()) return value.toText();
    if (value.isObject()) {
        const Value& wrapped = value.get("$t");
        return wrapped.isNull() ? std::string() : wrapped.toText();
    }
    return value.toText();
}

// Days from 1970-01-01 to the civil date (month 1-12).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March, so that a leap day comes last in its year. For 1970-01-01 the year
    // becomes 1969, the era 4, the day of the year 306 and the day of the era 135080; 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

std::string BandsInTownAbstractData::field(const std::string& key) const {
    if (!_data.isObject()) return "";
    return textOf(_data.get(key));
}

std::optional<double> BandsInTownAbstractData::toDate(const std::string& text) {
    static const TextPattern pattern(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    const std::optional<TextPattern::Match> parts = pattern.search(text);
    if (!parts) return std::nullopt;
    // The pattern lets through only groups of two or four digits, so stoi can neither fail nor
    // overflow.
    const auto part = [&](std::size_t group) { return std::stoi(parts->group(text, group)); };
    const int year = part(1);
    const int month = part(2);
    const int day = part(3);
    int hour = part(4);
    const int minute = part(5);
    int second = part(6);
    if (hour == 24) hour = 23;
    if (second == 60) second = 59;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // This sum is still local time; with an offset of 120 minutes, 20:00 becomes 18:00 UTC on
    // return.
    const double localSeconds = static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month),
                                                                  static_cast<unsigned>(day))) * 86400.0 +
                                hour * 3600.0 + minute * 60.0 + second;
    // The parts are the device's local time: the formatter shows them as received.
    return localSeconds - Loop::current().timezoneOffsetMinutes() * 60.0;
}

std::string BandsInTownAbstractData::dateField(const std::string& key, const std::optional<std::string>& format) const {
    const std::string text = field(key);
    if (!format) return text;
    const std::optional<double> moment = toDate(text);
    if (!moment) return text;
    return DateTimeFormatter(DATE_LOCALE).format(*moment, *format);
}

}  // namespace qx
