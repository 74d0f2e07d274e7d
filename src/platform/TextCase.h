#pragma once

#include <string>
#include <string_view>

namespace qx {

// Upper and lower case of UTF-8 texts by the full Unicode rules.
class TextCase {
public:
    TextCase() = delete;

    static std::string toUpper(std::string_view utf8);
    static std::string toLower(std::string_view utf8);
};

}  // namespace qx
