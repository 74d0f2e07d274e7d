#pragma once

#include "core/native/INetworkBridge.h"

namespace qx {

// The desktop's network as the game sees it: online and on Wi-Fi unless switched off (by the
// app's --offline option, the window's network key, or tests). The connection is the
// platform's network switch (IHttpTransport::networkReachable): while it is off, nothing the
// app sends leaves the device and every request fails with an I/O error, as on a device without
// a network. Offline is never on Wi-Fi. The switch is left on when the bridge goes. Every change
// of the switch, whoever made it, is told through connectionChanged.
class DesktopNetworkBridge final : public INetworkBridge {
public:
    // Online and on Wi-Fi, or neither (the network switched off).
    explicit DesktopNetworkBridge(bool online = true);
    ~DesktopNetworkBridge() override;
    DesktopNetworkBridge(const DesktopNetworkBridge&) = delete;
    DesktopNetworkBridge& operator=(const DesktopNetworkBridge&) = delete;

    // The platform's network switch now.
    bool isConnected() override;
    // Online and switched to Wi-Fi.
    bool isOnWifi() override { return isConnected() && _wifi; }
    // The platform's network switch changing.
    Signal<bool>& connectionChanged() override;

    // Switches the network on or off.
    void setConnected(bool connected);
    // Switches between Wi-Fi and another connection.
    void setOnWifi(bool onWifi) { _wifi = onWifi; }

private:
    bool _wifi = true;
};

}  // namespace qx
