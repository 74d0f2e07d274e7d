#include "platform/NumberFormatter.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(NumberFormatterTest, WholeNumbersWithTheLocalesGrouping) {
    struct Case {
        const char* locale;
        double number;
        const char* text;
    };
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

}  // namespace
}  // namespace qx
