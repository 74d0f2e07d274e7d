#pragma once

#include <string>

namespace qx {

// Hands a web address to the system, which opens it in the browser (or the app that handles
// it).
class UrlOpener {
public:
    UrlOpener() = delete;
    // Returns whether the system took the address.
    static bool open(const std::string& url);
};

}  // namespace qx
