#include "platform/MoneyFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qx {
namespace {

TEST(MoneyFormatterTest, AmountsFollowTheLocaleWithTheGivenSymbol) {
    struct Case {
        const char* locale;
        double amount;
        const char* code;
        const char* symbol;
        const char* text;
    };
    const Case cases[] = {
        {"en-US", 4.99, "USD", "$", "$4.99"},
        {"en-US", 1234.5, "USD", "$", "$1,234.50"},
        {"en-US", 5, "USD", "$", "$5.00"},
        {"de-DE", 4.99, "EUR", "€", "4,99\u00A0€"},
        {"de-DE", 1234.5, "EUR", "€", "1.234,50\u00A0€"},
        // The symbol given is written, whatever the locale's own currency.
        {"de_DE", 4.99, "RUB", "руб.", "4,99\u00A0руб."},
        {"en-US", 4.99, "SEK", "$", "$4.99"},
        // Without a symbol: the locale's own one for its currency, else the code.
        {"en-US", 4.99, "USD", "", "$4.99"},
        {"en-US", 4.99, "SEK", "", "SEK4.99"},
        // The currency's decimals, whatever the locale's own currency has: never rounded to $5.
        {"ko-KR", 4.99, "USD", "$", "$4.99"},
        {"ko-KR", 7.98, "USD", "$", "$7.98"},
        {"ja-JP", 4.99, "USD", "$", "$4.99"},
        {"en-US", 5000, "KRW", "₩", "₩5,000"},
        {"ko-KR", 5000, "KRW", "₩", "₩5,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.code);
        EXPECT_EQ(MoneyFormatter(c.locale).format(c.amount, c.code, c.symbol), c.text);
    }
    EXPECT_EQ(MoneyFormatter("en-US").format(std::nan(""), "USD", "$"), "?");
}

}  // namespace
}  // namespace qx
