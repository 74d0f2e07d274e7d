#pragma once

#include <string>

namespace qx {

// Numbers written as the machine's locale services write them for a locale: its digit grouping
// and decimal separator, with a fixed count of fraction digits (none by default).
class NumberFormatter {
public:
    // A formatter for a locale name with "-" or "_" between the parts ("de-DE"), writing
    // fractionDigits digits after the decimal separator (negative counts as 0).
    explicit NumberFormatter(std::string localeName, int fractionDigits = 0);

    // The locale it writes for.
    const std::string& localeName() const { return _locale; }
    // The digits it writes after the decimal separator.
    int fractionDigits() const { return _fractionDigits; }
    // The number rounded to the fraction digits (halves away from zero) with the locale's
    // grouping and decimal separator.
    std::string format(double number) const;

private:
    std::string _locale;
    int _fractionDigits;
};

}  // namespace qx
