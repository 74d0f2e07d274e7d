#pragma once

#include "platform/Event.h"
#include "platform/Signal.h"

namespace qx {

// The application's foreground, background, key and exit events as signals carrying the
// platform event, and the screen-lock mode.
class INativeApplication {
public:
    virtual ~INativeApplication() = default;

    // Starts relaying the platform's events; before it no signal fires.
    virtual void init() = 0;
    // The app went to the background.
    virtual Signal<const EventPtr&>& onDeactivate() = 0;
    // The app came to the foreground.
    virtual Signal<const EventPtr&>& onActivate() = 0;
    // A key was pressed (the Android back key); the event can cancel the key's default action.
    virtual Signal<const EventPtr&>& onKeyDown() = 0;
    // The app is about to exit.
    virtual Signal<const EventPtr&>& onExiting() = 0;
    // The app was launched or re-entered with arguments (a NativeInvokeEvent).
    virtual Signal<const EventPtr&>& onInvoke() = 0;
    // Keeps the screen on and unlocked while the app runs.
    virtual void setSystemModeKeepAwake() = 0;
    // Lets the device dim and lock as its settings say.
    virtual void setSystemModeNormal() = 0;
};

}  // namespace qx
