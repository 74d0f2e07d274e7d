#pragma once

#include <string>
#include <string_view>

namespace qx {

// Base64 of a text's bytes (the standard alphabet, "=" padding).
class Base64 {
public:
    Base64() = delete;

    static std::string encode(std::string_view bytes);
};

}  // namespace qx
