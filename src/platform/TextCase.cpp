/*
 * Changes the case of UTF-8 text by way of QString, so that whole characters are mapped and not
 * bytes. toUpper follows a language, by default the shared one that setLanguage stores, while
 * toLower ignores it.
 */
#include "platform/TextCase.h"

#include <algorithm>
#include <cctype>

#include <QLocale>
#include <QString>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string& textLanguage() {
    static std::string language = "en";
    return language;
}

const InstanceResets::Registration reset(InstanceResets::Platform, &TextCase::resetInstance);

constexpr char16_t DOTTED_CAPITAL_I = 0x0130;

// Whether a language (a code such as "tr" or "az_AZ") writes the capital of "i" as "İ".
bool dotsCapitalI(std::string_view language) {
    const std::string_view primary = language.substr(0, language.find('_'));
    // Only the caller's text is lowered, so the codes compared with must be given in lower case.
    const auto is = [primary](std::string_view code) {
        return primary.size() == code.size() &&
               std::equal(primary.begin(), primary.end(), code.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return is("tr") || is("az");
}

}  // namespace

std::string TextCase::toUpper(std::string_view utf8) { return toUpper(utf8, textLanguage()); }

std::string TextCase::toUpper(std::string_view utf8, std::string_view language) {
    std::string name(language);
    // dotsCapitalI cuts at "_", so "tr-TR" must become "tr_TR" for its "tr" to be found.
    for (char& c : name)
        if (c == '-') c = '_';
    if (dotsCapitalI(name)) {
        // QLocale applies this only when Qt has ICU; the rest is the language-neutral mapping.
        QString text = fromUtf8(utf8);
        // Must precede toUpper, which would turn "i" into a plain "I", the same capital that "ı"
        // gets. "ilk" becomes "İlk", then "İLK".
        text.replace(QChar(u'i'), QChar(DOTTED_CAPITAL_I));
        return text.toUpper().toStdString();
    }
    return QLocale(QString::fromStdString(name)).toUpper(fromUtf8(utf8)).toStdString();
}

std::string TextCase::toLower(std::string_view utf8) { return fromUtf8(utf8).toLower().toStdString(); }

// An empty language falls back to "en".
void TextCase::setLanguage(std::string_view language) { textLanguage() = language.empty() ? "en" : std::string(language); }

std::string TextCase::language() { return textLanguage(); }

void TextCase::resetInstance() { textLanguage() = "en"; }

}  // namespace qx
