#pragma once

#include <string>

namespace qx {

// Game constants that the app entry sets at start-up.
class GameConstants {
public:
    GameConstants() = delete;

    // The device's OS version text, from the device capabilities; sent with the client
    // configuration request.
    static std::string mobileOSVersion;

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
