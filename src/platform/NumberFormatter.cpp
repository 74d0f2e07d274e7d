/*
 * Rounds the number itself and leaves only grouping and separators to QLocale; non-finite values
 * return fixed texts before a locale is built.
 */
#include "platform/NumberFormatter.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qx {

NumberFormatter::NumberFormatter(std::string localeName, int fractionDigits)
    : _locale(std::move(localeName)), _fractionDigits(std::max(0, fractionDigits)) {}

std::string NumberFormatter::format(double number) const {
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "∞" : "-∞");
    QString name = QString::fromStdString(_locale);
    name.replace('-', '_');
    const QLocale locale(name);
    if (_fractionDigits > 0) {
        // Rounded here so that halves go away from zero, as with whole numbers.
        const double scale = std::pow(10.0, _fractionDigits);
        // With two digits, 0.125 scales to 12.5, rounds to 13 and comes back as 0.13.
        const double rounded = std::round(number * scale) / scale;
        return locale.toString(rounded, 'f', _fractionDigits).toStdString();
    }
    const double rounded = std::round(number);
    // The bound keeps the cast within 64 bits (about 9.22e18). The integer path also drops the
    // sign of a negative zero, so -0.4 gives "0".
    if (std::abs(rounded) < 9.0e18) return locale.toString(static_cast<qlonglong>(rounded)).toStdString();
    return locale.toString(rounded, 'f', 0).toStdString();
}

}  // namespace qx
