#pragma once

#include "platform/Event.h"
#include "platform/Signal.h"

namespace qx {

// The platform side of the application events: each notice carries the platform's event.
class INativeApplicationBridge {
public:
    // The event types of the notices (key presses are NativeKeyEvents).
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* INVOKE = "invoke";

    virtual ~INativeApplicationBridge() = default;

    // The app came to the foreground.
    virtual Signal<const EventPtr&>& activated() = 0;
    // The app went to the background.
    virtual Signal<const EventPtr&>& deactivated() = 0;
    // A key was pressed.
    virtual Signal<const EventPtr&>& keyDown() = 0;
    // The app is about to exit.
    virtual Signal<const EventPtr&>& exiting() = 0;
    // The app was launched or re-entered with arguments (a NativeInvokeEvent).
    virtual Signal<const EventPtr&>& invoked() = 0;
    // Keeps the screen on and unlocked (true), or lets the device dim and lock (false).
    virtual void setKeepAwake(bool keepAwake) = 0;
};

}  // namespace qx
