#pragma once

namespace qx {

// Connectivity and Wi-Fi state.
class INetworkInfo {
public:
    virtual ~INetworkInfo() = default;

    // Reads the Wi-Fi state now and again each time the app returns to the foreground.
    virtual void init() = 0;
    // Whether the device is online now.
    virtual bool isConnected() = 0;
    // The Wi-Fi state as last read.
    virtual bool isOnWifi() = 0;
};

}  // namespace qx
