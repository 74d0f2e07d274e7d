/*
 * Picks the symbol and the number of decimals separately, then lets a QLocale built from the
 * stored name on each call do the grouping and placement.
 */
#include "platform/MoneyFormatter.h"

#include <QLocale>
#include <QString>
#include <QStringList>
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
        // Without a symbol, "EUR" under "de_DE" becomes "€", while "USD" there stays "USD": the
        // locale supplies a symbol for its own currency only.
        written = locale.currencySymbol(QLocale::CurrencyIsoCode) == code ? locale.currencySymbol(QLocale::CurrencySymbol)
                                                                           : code;
    }
    // The currency's own minor unit, never the locale's: a Korean locale writes $4.99, not $5.
    static const QStringList wholeUnits = {"JPY", "KRW", "CLP", "ISK", "VND", "HUF", "TWD"};
    // The match is case-sensitive, and a code outside the list, even an empty one, gets two
    // decimals.
    const int decimals = wholeUnits.contains(QString::fromStdString(currencyCode)) ? 0 : 2;
    return locale.toCurrencyString(amount, written, decimals).toStdString();
}

}  // namespace qx
