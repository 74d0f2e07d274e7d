#include "platform/TextCase.h"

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

}  // namespace

std::string TextCase::toUpper(std::string_view utf8) { return toUpper(utf8, textLanguage()); }

std::string TextCase::toUpper(std::string_view utf8, std::string_view language) {
    std::string name(language);
    for (char& c : name)
        if (c == '-') c = '_';
    return QLocale(QString::fromStdString(name)).toUpper(fromUtf8(utf8)).toStdString();
}

std::string TextCase::toLower(std::string_view utf8) { return fromUtf8(utf8).toLower().toStdString(); }

void TextCase::setLanguage(std::string_view language) { textLanguage() = language.empty() ? "en" : std::string(language); }

std::string TextCase::language() { return textLanguage(); }

void TextCase::resetInstance() { textLanguage() = "en"; }

}  // namespace qx
