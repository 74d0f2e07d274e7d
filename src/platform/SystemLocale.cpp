/*
 * Turns the system's locale settings into names with "-" between the parts. defaultName asks Qt,
 * while messagesName picks an environment variable and leaves its reading to fromPosixName.
 */
#include "platform/SystemLocale.h"

#include <QLocale>

#include <cctype>
#include <cstdlib>

namespace qx {

namespace {

bool letters(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string SystemLocale::defaultName() { return QLocale::system().bcp47Name().toStdString(); }

std::optional<std::string> SystemLocale::messagesName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable with a value decides, even when it yields no name: LC_ALL=C with
        // LANG=fr_FR gives none.
        if (value && *value) return fromPosixName(value);
    }
    return std::nullopt;
}

std::optional<std::string> SystemLocale::fromPosixName(std::string_view posix) {
    // Drops codeset and modifier: "de_DE@euro" becomes "de_DE", then "de-DE".
    const std::string_view name = posix.substr(0, posix.find_first_of(".@"));
    const std::size_t split = name.find('_');
    const std::string_view language = name.substr(0, split);
    const std::string_view territory = split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
    if (!letters(language) || language.size() > 3 || name == "POSIX") return std::nullopt;
    if (language.size() == 1) return std::nullopt;  // "C"
    std::string result;
    for (const char c : language) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Numeric regions pass too, so "es_419" gives "es-419"; an empty territory, as in "en_",
    // leaves just "en".
    if (letters(territory) || (!territory.empty() && std::isdigit(static_cast<unsigned char>(territory.front())))) {
        result += '-';
        for (const char c : territory) result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

}  // namespace qx
