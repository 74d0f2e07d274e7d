#pragma once

#include <string>

namespace qx {

// Whole numbers written as the machine's locale services write them for a locale: its digit
// grouping, no fraction digits.
class NumberFormatter {
public:
    // A formatter for a locale name with "-" or "_" between the parts ("de-DE").
    explicit NumberFormatter(std::string localeName);

    // The locale it writes for.
    const std::string& localeName() const { return _locale; }
    // The number rounded to a whole number (halves away from zero) with the locale's grouping.
    std::string format(double number) const;

private:
    std::string _locale;
};

}  // namespace qx
