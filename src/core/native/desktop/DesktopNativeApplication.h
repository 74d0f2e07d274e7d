#pragma once

#include "core/native/INativeApplication.h"

namespace qx {

// Application events without a native side: the signals exist and never fire; the screen-lock
// modes have no effect.
class DesktopNativeApplication final : public INativeApplication {
public:
    // Nothing to relay.
    void init() override {}
    // Never dispatched.
    Signal<const EventPtr&>& onDeactivate() override { return _deactivate; }
    // Never dispatched.
    Signal<const EventPtr&>& onActivate() override { return _activate; }
    // Never dispatched.
    Signal<const EventPtr&>& onKeyDown() override { return _keyDown; }
    // Never dispatched.
    Signal<const EventPtr&>& onExiting() override { return _exiting; }
    // Does nothing.
    void setSystemModeKeepAwake() override {}
    // Does nothing.
    void setSystemModeNormal() override {}

private:
    Signal<const EventPtr&> _deactivate;
    Signal<const EventPtr&> _activate;
    Signal<const EventPtr&> _keyDown;
    Signal<const EventPtr&> _exiting;
};

}  // namespace qx
