#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The user's default locale as the machine's locale-aware text services use it.
class SystemLocale {
public:
    SystemLocale() = delete;

    // Its name with "-" between the parts ("en-US").
    static std::string defaultName();
    // The locale of the user's messages as the system's environment names it: the first of
    // LC_ALL, LC_MESSAGES and LANG that is set and not empty, read as a POSIX locale name
    // ("fr_FR.UTF-8" gives "fr-FR"); none for "C", "POSIX" or a name without a language.
    static std::optional<std::string> messagesName();
    // A POSIX locale name ("language[_TERRITORY][.codeset][@modifier]") with "-" between its
    // language and territory; none for "C", "POSIX" and names without a language of letters.
    static std::optional<std::string> fromPosixName(std::string_view posix);
};

}  // namespace qx
