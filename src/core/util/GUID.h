#pragma once

#include <cstdint>
#include <string>

namespace qx {

// Random identifiers for devices, requests, installs and games: 36 characters, upper-case
// hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
class GUID {
public:
    GUID() = delete;

    // A new identifier: the SHA-1 of the epoch time, the capability text, a random number and a
    // per-run counter, so two made in the same millisecond differ.
    static std::string create();
    // The text describing the runtime and the device that goes into every identifier.
    static std::string capabilityText();
};

}  // namespace qx
