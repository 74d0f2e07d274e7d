#pragma once

namespace qx {

// The native network-reachability side.
class INetworkBridge {
public:
    virtual ~INetworkBridge() = default;

    // Whether the device is online now.
    virtual bool isConnected() = 0;
    // Whether the device is connected through Wi-Fi now.
    virtual bool isOnWifi() = 0;
};

}  // namespace qx
