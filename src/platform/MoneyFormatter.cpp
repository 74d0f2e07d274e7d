#include "platform/MoneyFormatter.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <utility>

namespace qx {

MoneyFormatter::MoneyFormatter(std::string localeName) : _locale(std::move(localeName)) {}

std::string MoneyFormatter::format(double amount, const std::string& currencyCode, const std::string& symbol) const {
    if (!std::isfinite(amount)) return "?";
    QString name = QString::fromStdString(_locale);
    name.replace('-', '_');
    const QLocale locale(name);
    QString written = QString::fromStdString(symbol);
    if (written.isEmpty()) {
        const QString code = QString::fromStdString(currencyCode);
        written = locale.currencySymbol(QLocale::CurrencyIsoCode) == code ? locale.currencySymbol(QLocale::CurrencySymbol)
                                                                           : code;
    }
    return locale.toCurrencyString(amount, written).toStdString();
}

}  // namespace qx
