#pragma once

#include <memory>

#include "core/native/INativeApplication.h"
#include "core/native/INativeApplicationBridge.h"
#include "platform/Lifetime.h"

namespace qx {

// The application-events service: relays the bridge's foreground, background, key, exit and
// invoke notices on its signals from init on. Without a bridge no signal fires and the screen-lock
// modes have no effect.
class NativeApplicationManager final : public INativeApplication {
public:
    explicit NativeApplicationManager(std::shared_ptr<INativeApplicationBridge> bridge);

    // Subscribes to the bridge's notices; later calls do nothing.
    void init() override;
    // The app went to the background.
    Signal<const EventPtr&>& onDeactivate() override { return _deactivate; }
    // The app came to the foreground.
    Signal<const EventPtr&>& onActivate() override { return _activate; }
    // A key was pressed.
    Signal<const EventPtr&>& onKeyDown() override { return _keyDown; }
    // The app is about to exit.
    Signal<const EventPtr&>& onExiting() override { return _exiting; }
    // The app was invoked with arguments.
    Signal<const EventPtr&>& onInvoke() override { return _invoke; }
    // Keeps the screen on while the app runs.
    void setSystemModeKeepAwake() override;
    // Lets the device dim and lock.
    void setSystemModeNormal() override;

private:
    std::shared_ptr<INativeApplicationBridge> _bridge;
    Signal<const EventPtr&> _deactivate;
    Signal<const EventPtr&> _activate;
    Signal<const EventPtr&> _keyDown;
    Signal<const EventPtr&> _exiting;
    Signal<const EventPtr&> _invoke;
    bool _initialized = false;
    Lifetime _lifetime;
};

}  // namespace qx
