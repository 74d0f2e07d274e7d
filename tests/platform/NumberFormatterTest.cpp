/*
 * Formats numbers for a named locale and compares the exact text, first without a digit count and
 * then with one. Locale and digits belong to the formatter, so each case builds its own.
 */
#include "platform/NumberFormatter.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

TEST(NumberFormatterTest, WholeNumbersWithTheLocalesGrouping) {
    struct Case {
        const char* locale;
        double number;
        const char* text;
    };
    // Halves go away from zero: 1234.5 gives 1,235 where rounding to even would give 1,234. Locale
    // names work with a hyphen or an underscore.
    const Case cases[] = {
        {"de-DE", 1234567, "1.234.567"}, {"en-US", 1234567, "1,234,567"}, {"en-US", 999, "999"},
        {"en-US", 1234.5, "1,235"},      {"en-US", -1234.5, "-1,235"},    {"pt_BR", 1234567, "1.234.567"},
        {"en-US", 0.4, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(NumberFormatter(c.locale).format(c.number), c.text);
    }
    EXPECT_EQ(NumberFormatter("fr-FR").format(1234567), "1\u202F234\u202F567");
}

TEST(NumberFormatterTest, FractionDigitsWithTheLocalesDecimalSeparator) {
    struct Case {
        const char* locale;
        int digits;
        double number;
        const char* text;
    };
    // Whole numbers are padded, so 2 becomes 2.0. 0.25 and -0.125 are exact in binary, hence true
    // halves.
    const Case cases[] = {
        {"en-US", 1, 1.5, "1.5"},    {"de-DE", 1, 1.5, "1,5"},         {"fr-FR", 1, 0.25, "0,3"},
        {"en-US", 1, 2, "2.0"},      {"en-US", 2, 1234.567, "1,234.57"}, {"de-DE", 2, -0.125, "-0,13"},
        {"pt-BR", 1, 10.04, "10,0"}, {"en-US", -1, 2.6, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        const NumberFormatter formatter(c.locale, c.digits);
        // A negative digit count is taken as zero.
        EXPECT_EQ(formatter.fractionDigits(), c.digits < 0 ? 0 : c.digits);
        EXPECT_EQ(formatter.format(c.number), c.text);
    }
}

}  // namespace
}  // namespace qx
