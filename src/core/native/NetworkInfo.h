#pragma once

#include <functional>
#include <memory>

#include "core/native/INetworkBridge.h"
#include "core/native/INetworkInfo.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"

namespace qx {

// The network-state service: connectivity asked of the bridge at each call, and a Wi-Fi flag
// read at init and again each time the app returns to the foreground; the bridge's connectivity
// changes are passed on. Without a bridge the device counts as online and on Wi-Fi.
class NetworkInfo final : public INetworkInfo {
public:
    explicit NetworkInfo(std::shared_ptr<INetworkBridge> bridge);

    // Reads the Wi-Fi flag and follows onActivate of the registry's application-events service.
    void init() override;
    // The bridge's connectivity now; true without a bridge.
    bool isConnected() override;
    // The Wi-Fi flag as last read; false before init.
    bool isOnWifi() override { return _onWifi; }
    // The bridge's connectivity changes; never dispatched without a bridge.
    Signal<bool>& connectionChanged() override { return _connectionChanged; }

    // Calls fn each time the device's network comes back, as the registry's network-state
    // service tells it, for as long as owner lives; nothing without that service.
    static void onReturn(std::function<void()> fn, const Lifetime& owner);

private:
    void refreshWifi();

    std::shared_ptr<INetworkBridge> _bridge;
    bool _onWifi = false;
    ScopedConnection _activateConnection;
    Signal<bool> _connectionChanged;
    Lifetime _lifetime;
};

}  // namespace qx
