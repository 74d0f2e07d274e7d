#pragma once

#include <string>

namespace qx {

// Amounts of money written as the machine's locale services write them for a locale: its digit
// grouping, decimal separator and the place of the currency symbol, with the currency's own
// number of decimals (two for dollars in any locale, none for won or yen).
class MoneyFormatter {
public:
    // A formatter for a locale name with "-" or "_" between the parts ("de-DE").
    explicit MoneyFormatter(std::string localeName);

    // The locale it writes for.
    const std::string& localeName() const { return _locale; }
    // The amount with the symbol where the locale puts it ("$4.99", "4,99 €"). Without a symbol,
    // the locale's own symbol when the code is the locale's currency, else the code. An amount
    // that is not a number gives "?".
    std::string format(double amount, const std::string& currencyCode, const std::string& symbol) const;

private:
    std::string _locale;
};

}  // namespace qx
