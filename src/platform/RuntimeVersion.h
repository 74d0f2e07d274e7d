#pragma once

#include <string>

namespace qx {

// The runtime's version text: a three-letter platform word ("IOS", "AND", or "LNX" on the
// desktop, after the current device profile), a blank and the runtime's version numbers, so
// that dropping the first four characters leaves the numbers.
class RuntimeVersion {
public:
    RuntimeVersion() = delete;

    // "IOS 6.4.2", for instance.
    static std::string text();
    // The version numbers alone.
    static std::string numbers();
};

}  // namespace qx
