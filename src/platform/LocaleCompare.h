#pragma once

#include <string>
#include <string_view>

namespace qx {

// Locale-aware ordering and lower case of UTF-8 texts, by the user's default locale (the order
// a player expects of a list of names: case and accents matter only to break ties).
class LocaleCompare {
public:
    LocaleCompare() = delete;

    // Negative when a sorts before b, 0 when they are equal, positive otherwise.
    static int compare(std::string_view a, std::string_view b);
    // The text in lower case by the user's locale.
    static std::string toLower(std::string_view utf8);
    // Whether the locale's lower case of text contains that of part (an empty part always does).
    static bool containsIgnoringCase(std::string_view text, std::string_view part);
};

}  // namespace qx
