#pragma once

#include "platform/Signal.h"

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
    // Dispatched with the new connectivity each time the device goes offline or online.
    virtual Signal<bool>& connectionChanged() = 0;
};

}  // namespace qx
