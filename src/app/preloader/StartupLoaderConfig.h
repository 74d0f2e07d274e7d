#pragma once

#include <string_view>

namespace qx {

// The preloader's own copy of the app version, readable before the main module runs.
class StartupLoaderConfig {
public:
    StartupLoaderConfig() = delete;

    // The app version; the same text as GameConfig::APP_VERSION.
    static constexpr std::string_view APP_VERSION = "2.13.05.705";
};

}  // namespace qx
