/*
 * Checks the texts DateTimeFormatter makes of one fixed moment, by locale, pattern and clock
 * region. Each test first makes a virtual loop current with LoopScope, since the formatter takes
 * its offset from UTC from the current loop; the scope's end keeps that offset out of the next
 * test.
 */
#include "platform/DateTimeFormatter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Loop.h"

namespace qx {
namespace {

// Thursday 2023-11-16 20:05:09 UTC.
constexpr double THURSDAY_EVENING = 1700165109;

TEST(DateTimeFormatterTest, PatternsInTheLocalesLanguage) {
    LoopScope scope(Loop::Mode::Virtual);
    Loop::current().setTimezoneOffsetMinutes(0);
    struct Case {
        const char* locale;
        const char* pattern;
        const char* text;
    };
    // Text in single quotes is copied as it is and two quotes make one: hh 'o''clock' a gives 08
    // o'clock PM, while in ''h'' the h stands outside quotes and is formatted. hh pads to two
    // digits, h does not.
    const Case cases[] = {
        {"en-US", "ha", "8PM"},
        {"en-US", "EEEE", "Thursday"},
        {"de-DE", "EEEE", "Donnerstag"},
        {"fr-FR", "EEEE", "jeudi"},
        {"es-ES", "EEEE", "jueves"},
        {"en-US", "EEE d MMM yyyy", "Thu 16 Nov 2023"},
        {"en-US", "MMMM", "November"},
        {"en-US", "yy-MM-dd HH:mm:ss", "23-11-16 20:05:09"},
        {"en-US", "hh 'o''clock' a", "08 o'clock PM"},
        {"en-US", "''h''", "'8'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.pattern);
        EXPECT_EQ(DateTimeFormatter(c.locale).format(THURSDAY_EVENING, c.pattern), c.text);
    }
}

TEST(DateTimeFormatterTest, LocalTimeFollowsTheLoopsOffset) {
    LoopScope scope(Loop::Mode::Virtual);
    // Built once, before any offset is set, so the cases also show that the offset is read when
    // formatting, not when constructing.
    const DateTimeFormatter formatter("en-US");
    struct Case {
        int offsetMinutes;
        const char* text;
    };
    // East of UTC the evening has become the next morning; west it is still afternoon.
    for (const Case& c : {Case{0, "8PM Thursday"}, Case{300, "1AM Friday"}, Case{-480, "12PM Thursday"},
                          Case{-1200, "12AM Thursday"}}) {
        SCOPED_TRACE(c.offsetMinutes);
        // 20:05 UTC plus 300 minutes is 01:05 on Friday; minus 480 is 12:05, written 12PM; minus
        // 1200 is 00:05, still Thursday and written 12AM.
        Loop::current().setTimezoneOffsetMinutes(c.offsetMinutes);
        EXPECT_EQ(formatter.format(THURSDAY_EVENING, "ha EEEE"), c.text);
    }
}

TEST(DateTimeFormatterTest, MediumDateAndTimeInTheLocalesStyle) {
    LoopScope scope(Loop::Mode::Virtual);
    Loop::current().setTimezoneOffsetMinutes(60);
    // The locale sets the order of the date and also the clock: 21:05 is 9:05 PM in en-US and
    // stays 21:05 in German and French.
    struct Case {
        const char* locale;
        const char* text;
    };
    // Local time: 21:05:09, one hour ahead of UTC.
    const Case cases[] = {
        {"en-US", "Nov 16, 2023 9:05:09 PM"},
        {"de-DE", "16. Nov. 2023 21:05:09"},
        {"fr-FR", "16 nov. 2023 21:05:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DateTimeFormatter(c.locale).formatMedium(THURSDAY_EVENING), c.text);
    }
}

TEST(DateTimeFormatterTest, ShortTimeShortDateAndMediumDateByLanguage) {
    LoopScope scope(Loop::Mode::Virtual);
    Loop::current().setTimezoneOffsetMinutes(60);
    struct Case {
        const char* locale;
        const char* shortTime;
        const char* shortDate;
        // Not the date part of formatMedium: for de-DE this is 16.11.2023, where formatMedium
        // writes 16. Nov. 2023.
        const char* mediumDate;
    };
    // Local time: Thursday 16 November 2023, 21:05:09.
    const Case cases[] = {
        {"en-US", "9:05 PM", "11/16/23", "Nov 16, 2023"},
        {"de-DE", "21:05", "16.11.23", "16.11.2023"},
        {"fr-FR", "21:05", "16/11/2023", "16 nov. 2023"},
        {"pt-BR", "21:05", "16/11/2023", "16 de nov. de 2023"},
        {"zh-CN", "21:05", "2023/11/16", "2023年11月16日"},
        {"ko-KR", "오후 9:05", "23. 11. 16.", "2023. 11. 16."},
        // A language outside the app's thirteen takes English's medium pattern.
        {"sv-SE", "21:05", "2023-11-16", "nov. 16, 2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const DateTimeFormatter formatter(c.locale);
        EXPECT_EQ(formatter.formatShortTime(THURSDAY_EVENING), c.shortTime);
        EXPECT_EQ(formatter.formatShortDate(THURSDAY_EVENING), c.shortDate);
        EXPECT_EQ(formatter.formatMediumDate(THURSDAY_EVENING), c.mediumDate);
    }
    // The pattern is found with an underscore in the locale or without a region. The Russian
    // letter is quoted so that it is copied as text.
    EXPECT_EQ(DateTimeFormatter::mediumDatePattern("ru_RU"), "d MMM y 'г'.");
    EXPECT_EQ(DateTimeFormatter::mediumDatePattern("tr"), "d MMM y");
}

// Times of day by the clock of a region (a device's), in the locale's words; Taiwan's style
// marks the day period before the hour.
TEST(DateTimeFormatterTest, TimesFollowTheRegionsClock) {
    LoopScope scope(Loop::Mode::Virtual);
    Loop::current().setTimezoneOffsetMinutes(60);
    struct Case {
        const char* locale;
        // The region whose clock is used; empty means the locale's own. It brings 12 or 24 hours
        // and the separator, as in 21.05 for id-ID, while the words stay the locale's.
        const char* clock;
        bool twelveHours;
        const char* shortTime;
        // Empty when the text is not compared.
        const char* medium;
    };
    // Local time: Thursday 16 November 2023, 21:05:09.
    const Case cases[] = {
        {"en-US", "", true, "9:05 PM", "Nov 16, 2023 9:05:09 PM"},
        {"en-US", "en-US", true, "9:05 PM", "Nov 16, 2023 9:05:09 PM"},
        {"en-US", "fr-FR", false, "21:05", "Nov 16, 2023 21:05:09"},
        {"en-US", "id-ID", false, "21.05", "Nov 16, 2023 21.05.09"},
        {"en-US", "ko-KR", true, "9:05 PM", "Nov 16, 2023 9:05:09 PM"},
        {"en-GB", "ko-KR", true, "PM 9:05", ""},
        {"it-IT", "it-IT", false, "21:05", "16 nov 2023 21:05:09"},
        {"fr-FR", "en-US", true, "9:05 PM", "16 nov. 2023 9:05:09 PM"},
        {"de-DE", "en-GB", false, "21:05", "16. Nov. 2023 21:05:09"},
        {"ko-KR", "ko-KR", true, "오후 9:05", ""},
        {"zh-TW", "", true, "下午9:05", ""},
        {"zh-TW", "zh-TW", true, "下午9:05", ""},
        {"en-US", "zh-TW", true, "9:05 PM", "Nov 16, 2023 9:05:09 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " on the clock of " + c.clock);
        const DateTimeFormatter formatter(c.locale, c.clock);
        EXPECT_EQ(formatter.twelveHourClock(), c.twelveHours);
        EXPECT_EQ(formatter.formatShortTime(THURSDAY_EVENING), c.shortTime);
        if (*c.medium) {
            EXPECT_EQ(formatter.formatMedium(THURSDAY_EVENING), c.medium);
        }
        // B is the pattern letter for a day period, and no expected text has a capital B, so
        // finding one means a pattern letter was left in the output. For rows with an empty medium
        // this is the one check of formatMedium.
        EXPECT_EQ(formatter.formatMedium(THURSDAY_EVENING).find('B'), std::string::npos);
    }
}

}  // namespace
}  // namespace qx
