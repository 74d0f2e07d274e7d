#pragma once

#include <string>

namespace qx {

// The user's default locale as the machine's locale-aware text services use it.
class SystemLocale {
public:
    SystemLocale() = delete;

    // Its name with "-" between the parts ("en-US").
    static std::string defaultName();
};

}  // namespace qx
