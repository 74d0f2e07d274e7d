#pragma once

#include <string>
#include <string_view>

namespace qx {

// The build's constants: the app version and the game server's root.
class GameConfig {
public:
    GameConfig() = delete;

    // The app version, sent as `clientVersion`.
    static constexpr std::string_view APP_VERSION = "2.13.05.705";

    // The game server's root URL, ending in "/": the build setting unless setServerUrl replaced it.
    static const std::string& SERVER_URL();
    // Replaces the server root for this run (the --server-url option or QX_SERVER_URL). A value
    // that is not an http or https URL is refused with a warning and false; a missing final "/"
    // is added.
    static bool setServerUrl(const std::string& url);

    // The outside SDKs' keys (build settings, empty by default): the install-attribution SDK's
    // developer key and the analytics SDK's API keys on iOS, Android and Amazon devices.
    static std::string_view APPSFLYER_DEV_KEY();
    static std::string_view FLURRY_KEY_IOS();
    static std::string_view FLURRY_KEY_ANDROID();
    static std::string_view FLURRY_KEY_AMAZON();

    // Back to the build setting (tests).
    static void resetInstance();
};

}  // namespace qx
