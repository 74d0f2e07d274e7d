#pragma once

#include <string>

namespace qx {

// The preloader's own copy of the game server's root, readable before the main module runs.
class StartupLoaderUrls {
public:
    StartupLoaderUrls() = delete;

    // The game server's root address without a final "/": the build setting unless
    // setQuavixUrl replaced it. Start-up requests append "/" and their path.
    static const std::string& QUAVIX_URL();
    // Replaces the root for this run (the server-root option); final slashes are dropped.
    static void setQuavixUrl(const std::string& url);
    // The root followed by "/" and path (its leading slashes dropped).
    static std::string urlOf(const std::string& path);

    // Back to the build setting (tests).
    static void resetInstance();
};

}  // namespace qx
