#include "core/native/NetworkInfo.h"

#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"

namespace qx {

NetworkInfo::NetworkInfo(std::shared_ptr<INetworkBridge> bridge) : _bridge(std::move(bridge)) {}

void NetworkInfo::init() {
    refreshWifi();
    auto registry = NativeServiceRegistry::instance();
    auto application = registry ? registry->nativeApplicationManager() : nullptr;
    if (application) _activateConnection = application->onActivate().add([this](const EventPtr&) { refreshWifi(); });
}

bool NetworkInfo::isConnected() { return !_bridge || _bridge->isConnected(); }

void NetworkInfo::refreshWifi() {
    const bool onWifi = !_bridge || _bridge->isOnWifi();
    if (onWifi == _onWifi) return;
    Logger::info("NetworkInfo", onWifi ? "Device is now on Wifi" : "Device is not on Wifi anymore");
    _onWifi = onWifi;
}

}  // namespace qx
