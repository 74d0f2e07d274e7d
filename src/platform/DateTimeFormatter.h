#pragma once

#include <string>
#include <string_view>

namespace qx {

// Moments written as dates and times in a locale's language, in the device's local time (the
// loop's time-zone offset), by a date pattern of the Unicode (CLDR) pattern letters:
//
//   DateTimeFormatter("en-US").format(start, "ha")    // "8PM"
//   DateTimeFormatter("de-DE").format(start, "EEEE")  // "Donnerstag"
//
// Letters understood: y, yy, yyyy (year); M, MM (month number), MMM, MMMM (month name); d, dd
// (day); E, EE, EEE, EEEE (weekday name); h, hh (1-12); H, HH (0-23); m, mm; s, ss; a (the
// day-period marker). Text between single quotes is written as it stands ('' is a quote);
// other characters are written as they stand.
//
// Its times of day follow the clock of a region, the locale's own unless another is given (the
// device's): where the two clocks differ, 12-hour against 24-hour, the time is written in the
// region's style with the locale's words ("20:05" in English on a French phone).
class DateTimeFormatter {
public:
    // A formatter for a locale name with "-" or "_" between the parts ("de-DE"), its times by the
    // clock of clockLocale (empty: the locale's own).
    explicit DateTimeFormatter(std::string localeName, std::string clockLocale = {});

    // The locale it writes for.
    const std::string& localeName() const { return _locale; }
    // Whether its times of day are on a 12-hour clock with a day-period marker ("8:05 PM").
    bool twelveHourClock() const;
    // The moment (epoch seconds) in local time by the pattern.
    std::string format(double epochSeconds, std::string_view pattern) const;
    // The moment (epoch seconds) in local time in the locale's medium date style followed by its
    // medium time style: the date with the short month name and no weekday, the time with
    // seconds and no zone ("Dec 28, 2026 8:05:09 PM" in en-US).
    std::string formatMedium(double epochSeconds) const;
    // The time of day in the locale's short style, without date ("8:05 PM", "20:05").
    std::string formatShortTime(double epochSeconds) const;
    // The date in the locale's short style ("12/28/26", "28.12.26").
    std::string formatShortDate(double epochSeconds) const;
    // The date in the locale's medium style ("Dec 28, 2026", "28.12.2026"), by the pattern of the
    // locale's language (mediumDatePattern).
    std::string formatMediumDate(double epochSeconds) const;
    // The medium date pattern of a language ("en", "de", ...; a locale name gives its language):
    // one of the app's thirteen, English's for any other.
    static std::string_view mediumDatePattern(std::string_view localeName);

private:
    std::string _locale;
    std::string _clock;
};

}  // namespace qx
