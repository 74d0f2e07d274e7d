#pragma once

#include <memory>

#include "core/native/INetworkBridge.h"
#include "core/native/INetworkInfo.h"
#include "platform/Connection.h"

namespace qx {

// The network-state service: connectivity asked of the bridge at each call, and a Wi-Fi flag
// read at init and again each time the app returns to the foreground. Without a bridge the
// device counts as online and on Wi-Fi.
class NetworkInfo final : public INetworkInfo {
public:
    explicit NetworkInfo(std::shared_ptr<INetworkBridge> bridge);

    // Reads the Wi-Fi flag and follows onActivate of the registry's application-events service.
    void init() override;
    // The bridge's connectivity now; true without a bridge.
    bool isConnected() override;
    // The Wi-Fi flag as last read; false before init.
    bool isOnWifi() override { return _onWifi; }

private:
    void refreshWifi();

    std::shared_ptr<INetworkBridge> _bridge;
    bool _onWifi = false;
    ScopedConnection _activateConnection;
};

}  // namespace qx
