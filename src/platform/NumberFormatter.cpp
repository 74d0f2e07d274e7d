#include "platform/NumberFormatter.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <utility>

namespace qx {

NumberFormatter::NumberFormatter(std::string localeName) : _locale(std::move(localeName)) {}

std::string NumberFormatter::format(double number) const {
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "∞" : "-∞");
    QString name = QString::fromStdString(_locale);
    name.replace('-', '_');
    const QLocale locale(name);
    const double rounded = std::round(number);
    if (std::abs(rounded) < 9.0e18) return locale.toString(static_cast<qlonglong>(rounded)).toStdString();
    return locale.toString(rounded, 'f', 0).toStdString();
}

}  // namespace qx
