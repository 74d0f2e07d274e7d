#pragma once

#include "core/native/INetworkBridge.h"

namespace qx {

// The desktop's network as the game sees it: online and on Wi-Fi unless switched off (by the
// app's --offline option, or by tests). Offline is never on Wi-Fi.
class DesktopNetworkBridge final : public INetworkBridge {
public:
    // Online and on Wi-Fi, or neither.
    explicit DesktopNetworkBridge(bool online = true) : _connected(online), _wifi(online) {}

    // As last switched.
    bool isConnected() override { return _connected; }
    // Online and switched to Wi-Fi.
    bool isOnWifi() override { return _connected && _wifi; }

    // Switches the connection on or off.
    void setConnected(bool connected) { _connected = connected; }
    // Switches between Wi-Fi and another connection.
    void setOnWifi(bool onWifi) { _wifi = onWifi; }

private:
    bool _connected;
    bool _wifi;
};

}  // namespace qx
