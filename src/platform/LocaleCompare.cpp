#include "platform/LocaleCompare.h"

#include <QCollator>
#include <QLocale>
#include <QString>

namespace qx {

namespace {

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The "C" locale states no language: names then sort by the English rules, not by code point.
QLocale collationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

const QCollator& collator() {
    // Rebuilt when the default locale changes (a collator is costly to make).
    static QLocale locale = collationLocale();
    static QCollator instance(locale);
    if (collationLocale() != locale) {
        locale = collationLocale();
        instance = QCollator(locale);
    }
    return instance;
}

}  // namespace

int LocaleCompare::compare(std::string_view a, std::string_view b) {
    const int order = collator().compare(fromUtf8(a), fromUtf8(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string LocaleCompare::toLower(std::string_view utf8) { return QLocale().toLower(fromUtf8(utf8)).toStdString(); }

bool LocaleCompare::containsIgnoringCase(std::string_view text, std::string_view part) {
    const QLocale locale;
    return locale.toLower(fromUtf8(text)).contains(locale.toLower(fromUtf8(part)));
}

}  // namespace qx
