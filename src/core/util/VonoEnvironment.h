#pragma once

#include <string>
#include <string_view>

namespace qx {

// The environment the in-house game SDK runs in ("dev", "test", "stage" or "prod"), set by the
// SDK's config. Low-level code reads the production check here rather than through the SDK facade.
class VonoEnvironment {
public:
    static constexpr std::string_view ENVIRONMENT_DEV = "dev";
    static constexpr std::string_view ENVIRONMENT_TEST = "test";
    static constexpr std::string_view ENVIRONMENT_STAGE = "stage";
    static constexpr std::string_view ENVIRONMENT_PROD = "prod";

    VonoEnvironment() = delete;

    // The current environment; empty until set.
    static const std::string& current();
    // Sets the current environment.
    static void set(std::string environment);
    // Whether the current environment is ENVIRONMENT_PROD.
    static bool isProduction() { return current() == ENVIRONMENT_PROD; }
};

}  // namespace qx
