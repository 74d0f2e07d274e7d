/*
 * Forwards five bridge signals to the service's own ones, handing on the same event pointer.
 * Forwarding begins with init, while the keep-awake calls go straight to the bridge and need no
 * init.
 */
#include "core/native/NativeApplicationManager.h"

namespace qx {

namespace {

void relay(Signal<const EventPtr&>& from, Signal<const EventPtr&>& to, const Lifetime& owner) {
    // The target is captured by reference, so the owner must end first; _lifetime is declared
    // after the signals and is destroyed before them.
    from.add([&to](const EventPtr& event) { to.dispatch(event); }, owner);
}

}  // namespace

NativeApplicationManager::NativeApplicationManager(std::shared_ptr<INativeApplicationBridge> bridge)
    : _bridge(std::move(bridge)) {}

void NativeApplicationManager::init() {
    if (_initialized || !_bridge) return;
    _initialized = true;
    relay(_bridge->activated(), _activate, _lifetime);
    relay(_bridge->deactivated(), _deactivate, _lifetime);
    relay(_bridge->keyDown(), _keyDown, _lifetime);
    relay(_bridge->exiting(), _exiting, _lifetime);
    relay(_bridge->invoked(), _invoke, _lifetime);
}

void NativeApplicationManager::setSystemModeKeepAwake() {
    if (_bridge) _bridge->setKeepAwake(true);
}

void NativeApplicationManager::setSystemModeNormal() {
    if (_bridge) _bridge->setKeepAwake(false);
}

}  // namespace qx
