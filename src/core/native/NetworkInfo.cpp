/*
 * Joins the bridge's connectivity signal, followed from construction, with the application
 * service's activation signal, followed from init. The static onReturn works on whichever network
 * service the registry holds, not on a particular object of this class.
 */
#include "core/native/NetworkInfo.h"

#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"

namespace qx {

NetworkInfo::NetworkInfo(std::shared_ptr<INetworkBridge> bridge) : _bridge(std::move(bridge)) {
    if (_bridge)
        _bridge->connectionChanged().add([this](bool connected) { _connectionChanged.dispatch(connected); }, _lifetime);
}

void NetworkInfo::init() {
    refreshWifi();
    auto registry = NativeServiceRegistry::instance();
    // The registry must already hold the application service here; otherwise the Wi-Fi flag keeps
    // the reading just taken until init is called again.
    auto application = registry ? registry->nativeApplicationManager() : nullptr;
    if (application) _activateConnection = application->onActivate().add([this](const EventPtr&) { refreshWifi(); });
}

void NetworkInfo::onReturn(std::function<void()> fn, const Lifetime& owner) {
    auto registry = NativeServiceRegistry::instance();
    const auto& network = registry ? registry->networkInfo() : nullptr;
    if (!network || !fn) return;
    network->connectionChanged().add(
        [fn = std::move(fn)](bool connected) {
            if (connected) fn();
        },
        owner);
}

bool NetworkInfo::isConnected() { return !_bridge || _bridge->isConnected(); }

void NetworkInfo::refreshWifi() {
    const bool onWifi = !_bridge || _bridge->isOnWifi();
    // The flag starts as false, so a first reading of true is logged as a change and a first
    // reading of false is not.
    if (onWifi == _onWifi) return;
    Logger::info("NetworkInfo", onWifi ? "Device is now on Wifi" : "Device is not on Wifi anymore");
    _onWifi = onWifi;
}

}  // namespace qx
