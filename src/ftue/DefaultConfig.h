#pragma once

#include "core/value/Value.h"

namespace qx {

// The built-in onboarding configurations, used until a download replaces them and whenever it
// fails: one for the test environment, one for every other. Each call makes a fresh copy.
class DefaultConfig {
public:
    DefaultConfig() = delete;

    static Value standard();
    static Value test();
    // The test copy for the environment "test", else the standard copy.
    static Value forEnvironment(const std::string& environment);
};

}  // namespace qx
