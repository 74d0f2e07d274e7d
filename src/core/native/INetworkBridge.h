#pragma once

#include "platform/Signal.h"

namespace qx {

// The native network-reachability side.
class INetworkBridge {
public:
    virtual ~INetworkBridge() = default;

    // Whether the device is online now.
    virtual bool isConnected() = 0;
    // Whether the device is connected through Wi-Fi now.
    virtual bool isOnWifi() = 0;
    // Dispatched with the new connectivity each time the device goes offline or online.
    virtual Signal<bool>& connectionChanged() = 0;
};

}  // namespace qx
