/*
 * Checks the texts UIUtils writes: clock times, subscription lengths, grouped numbers, Roman
 * numerals, week labels, plurals, percentages and labelled values. The fixture tests use fake
 * translation and settings objects, so they choose the locale and the patterns themselves. The
 * later tests stand outside the fixture and go through the real TranslationManager, switching the
 * language in the fake settings and expecting the next text to follow. UIUtils reaches the fakes
 * through pointers that a test sets before its first call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakeSettingsController.h"
#include "support/FakeTranslationManager.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

class UIUtilsFormatTest : public test::CoreFixture {
protected:
    UIUtilsFormatTest() {
        UIUtils::setTranslationManager(&translations);
        UIUtils::setSettingsController(&settings);
    }
    test::FakeTranslationManager translations;
    test::FakeSettingsController settings;
};

TEST_F(UIUtilsFormatTest, ClockTexts) {
    struct Case {
        int seconds;
        const char* clock;
        const char* time;
        std::array<std::string, 3> parts;
    };
    // The clock leaves out hours when there are none and pads every part but the first: 3725 is 1
    // * 3600 + 2 * 60 + 5, hence "1:02:05". The time text keeps two units, hours with minutes or
    // else minutes with seconds, unpadded. The separate parts always hold all three, with minutes
    // and seconds in two digits.
    const Case cases[] = {
        {3725, "1:02:05", "1h 2m", {"1", "02", "05"}},
        {125, "2:05", "2m 5s", {"0", "02", "05"}},
        {59, "0:59", "0m 59s", {"0", "00", "59"}},
        {0, "0:00", "0m 0s", {"0", "00", "00"}},
        {36000, "10:00:00", "10h 0m", {"10", "00", "00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIUtils::getHoursMinutesAndSecondsString(c.seconds), c.clock);
        EXPECT_EQ(UIUtils::formatTime(c.seconds), c.time);
        EXPECT_EQ(UIUtils::getHoursMinutesAndSeconds(c.seconds), c.parts);
    }
    // Minutes do not turn into hours here: 3725 is 62 * 60 + 5. Rounding comes before the split,
    // so 59.5 becomes 60 and gives "1:00", not "0:60".
    EXPECT_EQ(UIUtils::getMinutesAndSecondsString(3725.4), "62:05");
    EXPECT_EQ(UIUtils::getMinutesAndSecondsString(59.5), "1:00");
}

TEST_F(UIUtilsFormatTest, VipDurationRows) {
    using Key = UIUtils::VipDurationKey;
    struct Case {
        int days;
        bool allValues;
        Key expected;
    };
    // A length is named by the largest unit that fits it: 730 is 2 years, 62 is 2 months, 14 is 2
    // weeks, and 3 stays in days. Both 30 and 31 count as one month. The two subscription keys
    // stay empty for weeks unless allValues is set. Zero and -7 are multiples of 7 as well, yet
    // they are counted in days.
    const Case cases[] = {
        {30, false, {"VIP_DURATION_ONE_MONTH", 1, "SUBSCRIPTION_A_MONTH", "SUBSCRIPTION_MONTHLY"}},
        {31, false, {"VIP_DURATION_ONE_MONTH", 1, "SUBSCRIPTION_A_MONTH", "SUBSCRIPTION_MONTHLY"}},
        {62, false, {"VIP_DURATION_MONTHS", 2, "VIP_DURATION_MONTHS", "VIP_DURATION_MONTHS"}},
        {14, false, {"VIP_DURATION_WEEKS", 2, "", ""}},
        {14, true, {"VIP_DURATION_WEEKS", 2, "SUBSCRIPTION_A_WEEK", "SUBSCRIPTION_WEEKLY"}},
        {7, false, {"VIP_DURATION_ONE_WEEK", 1, "", ""}},
        {365, false, {"VIP_DURATION_ONE_YEAR", 1, "SUBSCRIPTION_A_YEAR", "SUBSCRIPTION_ANNUAL"}},
        {730, false, {"VIP_DURATION_YEARS", 2, "SUBSCRIPTION_A_YEAR", "SUBSCRIPTION_ANNUAL"}},
        {3, false, {"VIP_DURATION_DAYS", 3, "", ""}},
        {1, false, {"VIP_DURATION_ONE_DAY", 1, "", ""}},
        {0, false, {"VIP_DURATION_DAYS", 0, "", ""}},  // not "0 years"
        {-7, true, {"VIP_DURATION_DAYS", -7, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + (c.allValues ? " all" : ""));
        EXPECT_EQ(UIUtils::getVipDurationKey(c.days, c.allValues), c.expected);
    }
}

TEST_F(UIUtilsFormatTest, NumbersFollowTheLanguageAndOneListenerDropsTheFormatter) {
    translations.halvexLocale = "de-DE";
    EXPECT_EQ(UIUtils::getFormattedNumber(1234567), "1.234.567");
    // Fractions are rounded to a whole number. The second call reuses the formatter, so there is
    // still one listener.
    EXPECT_EQ(UIUtils::getFormattedNumber(1234.6), "1.235");
    EXPECT_EQ(settings.language.numListeners(), 1u);

    // Changing the locale alone has no effect: the formatter built for the first number is kept.
    // The language signal drops it along with its listener, and the next number builds both again.
    translations.halvexLocale = "en-US";
    EXPECT_EQ(UIUtils::getFormattedNumber(1234567), "1.234.567");  // kept until the language changes
    settings.language.dispatch("en");
    EXPECT_EQ(settings.language.numListeners(), 0u);
    settings.language.dispatch("en");  // no formatter: nothing listens
    EXPECT_EQ(UIUtils::getFormattedNumber(1234567), "1,234,567");
    EXPECT_EQ(settings.language.numListeners(), 1u);
}

TEST_F(UIUtilsFormatTest, RomanNumeralsAndLiteralReplacement) {
    const char* numerals[] = {"I", "II", "III", "IV", "V"};
    // The numerals count from zero, so 0 is "I" and 4 is "V". Anything outside 0 to 4 has no
    // numeral and gives nullopt.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(UIUtils::intToRoman(i), numerals[i]);
    EXPECT_EQ(UIUtils::intToRoman(5), std::nullopt);
    EXPECT_EQ(UIUtils::intToRoman(-1), std::nullopt);
    // The dot is matched as a plain character, and the text put in is not searched again although
    // it contains a dot itself.
    EXPECT_EQ(UIUtils::replaceAll("a.b.c", ".", "[.]"), "a[.]b[.]c");
}

TEST_F(UIUtilsFormatTest, WeekLabelsCountBackFromTheNextSunday) {
    FontManager::initFonts();
    // "{day}" stands here twice to show that only its first occurrence is filled in.
    translations.texts["STATS_WEEK"] = "{day}/{month} {day}";
    auto f = std::make_shared<TextField>();
    TextFormat format;
    format.font = FontManager::MUSEO_500_FONT;
    f->setDefaultTextFormat(format);

    loop().setTimezoneOffsetMinutes(60);
    const double january7 = 1704585600000.0;  // 2024-01-07 00:00 UTC
    // One week back from 7 January is 31 December, so the label crosses both a month and a year.
    UIUtils::displayMonthAndWeekFromNextSundayTimestamp(f, 1, january7);
    EXPECT_EQ(f->text(), "31/12 {day}");
    const double march9 = 1709942400000.0;  // 2024-03-09 00:00 UTC
    UIUtils::displayMonthAndWeekFromNextSundayTimestamp(f, 0, march9);
    EXPECT_EQ(f->text(), "09/03 {day}");
    // A negative offset puts local time behind UTC: midnight on 9 March becomes 23:00 on the 8th,
    // and the label takes the local day.
    loop().setTimezoneOffsetMinutes(-60);  // local time is still 8 March
    UIUtils::displayMonthAndWeekFromNextSundayTimestamp(f, 0, march9);
    EXPECT_EQ(f->text(), "08/03 {day}");
}

// Answer times, counts and the words that follow a count, as every screen writes them: in the
// language's number format, unit and plural form, also after the language changes.
TEST(UIUtilsLanguageFormatTest, FiguresAndCountsFollowTheLanguage) {
    test::FakeSettingsController settings;
    settings.languageSetting = "en";
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    // The Russian "1\xC2\xA0" "250" is split in two because a hex escape takes in every hex digit
    // that follows; joined, the 250 would become part of the escape. Polish leaves 1250 without a
    // separator.
    const struct {
        const char* language;
        const char* time;       // 3200 ms
        const char* thousands;  // 1250
        const char* one;        // 1 power-up, 21 in Russian
        const char* few;        // 22 power-ups
        const char* many;       // 25 power-ups
    } cases[] = {
        {"en", "3.2s", "1,250", "1 power-up", "22 power-ups", "25 power-ups"},
        {"de", "3,2 s", "1.250", "1 Power-up", "22 Power-ups", "25 Power-ups"},
        {"ru", "3,2 \xD1\x81", "1\xC2\xA0" "250", "21 \xD0\xB1\xD0\xBE\xD0\xBD\xD1\x83\xD1\x81",
         "22 \xD0\xB1\xD0\xBE\xD0\xBD\xD1\x83\xD1\x81\xD0\xB0", "25 \xD0\xB1\xD0\xBE\xD0\xBD\xD1\x83\xD1\x81\xD0\xBE\xD0\xB2"},
        {"pl", "3,2 s", "1250", "1 wzmocnienie", "22 wzmocnienia", "25 wzmocnie\xC5\x84"},
        {"zh", "3.2\xE7\xA7\x92", "1,250", "1\xE5\x80\x8B\xE9\x81\x93\xE5\x85\xB7", "22\xE5\x80\x8B\xE9\x81\x93\xE5\x85\xB7",
         "25\xE5\x80\x8B\xE9\x81\x93\xE5\x85\xB7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        settings.setLanguage(c.language);
        EXPECT_EQ(UIUtils::formatAnswerTime(3200), c.time);
        EXPECT_EQ(UIUtils::getFormattedNumber(1250), c.thousands);
        // The count goes in twice: as a number, which picks the plural form, and as formatted text
        // for the {n} in the sentence.
        const auto powerUps = [](int n) {
            return UIUtils::translateCount("N_POWERUPS", n, Value::object({{"n", UIUtils::getFormattedNumber(n)}}));
        };
        // Russian also uses its singular form for 21, so that row checks 21 where the others check
        // 1. 22 and 25 then take two further forms.
        EXPECT_EQ(powerUps(std::string(c.language) == "ru" ? 21 : 1), c.one);
        EXPECT_EQ(powerUps(22), c.few);
        EXPECT_EQ(powerUps(25), c.many);
    }
    // The fake settings live on this function's stack, so UIUtils must let go of them before they
    // are destroyed. The checks above are EXPECTs, which do not leave the function, so this line
    // is reached even when one fails.
    UIUtils::setSettingsController(nullptr);
}

// A percentage in the language's form (CLDR's percent pattern): Turkish writes the sign first;
// German, French and Russian put a space that never breaks before it.
TEST(UIUtilsLanguageFormatTest, PercentagesTakeTheLanguagesForm) {
    test::FakeSettingsController settings;
    settings.languageSetting = "en";
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    // The Spanish row takes the same unbreakable space as German, French and Russian.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "40%"}, {"de", "40\u00a0%"}, {"tr", "%40"}, {"fr", "40\u00a0%"}, {"ru", "40\u00a0%"}, {"it", "40%"},
        {"es", "40\u00a0%"}, {"pt", "40%"}, {"nl", "40%"}, {"pl", "40%"}, {"id", "40%"}, {"ko", "40%"}, {"zh", "40%"}};
    for (const auto& [language, percent] : cases) {
        SCOPED_TRACE(language);
        settings.setLanguage(language);
        EXPECT_EQ(UIUtils::formatPercent(40), percent);
    }
    UIUtils::setSettingsController(nullptr);
}

// A label and its value: French writes a space that never breaks before the colon
// ("Achats restants : 3"), the others none.
TEST(UIUtilsLanguageFormatTest, ALabelledValueTakesTheLanguagesColon) {
    test::FakeSettingsController settings;
    settings.languageSetting = "en";
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    // A null text means that the label itself is not fixed here: only the colon and the value
    // after it are checked, against whatever the translation returns.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Purchases left: 3"}, {"fr", "Achats restants\u00a0: 3"}, {"it", "Acquisti rimasti: 3"},
        {"id", "Sisa pembelian: 3"}, {"de", nullptr}, {"ru", nullptr}, {"ko", nullptr}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        settings.setLanguage(language);
        const std::string label = UIUtils::translate("IAP_SALE_BUYS_DESC");
        // The null test has to come first, as a std::string cannot be built from a null pointer.
        EXPECT_EQ(UIUtils::labelled(label, "3"), shown ? std::string(shown) : label + ": 3");
    }
    UIUtils::setSettingsController(nullptr);
}

}  // namespace
}  // namespace qx
