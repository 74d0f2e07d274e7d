#pragma once

#include "core/native/INativeApplicationBridge.h"
#include "platform/Lifetime.h"

namespace qx {

class Application;

// The application events of the desktop window: minimising the window deactivates the app and
// the window's next focus activates it again (each change announced once); a window that only
// loses the focus to another one stays shown, as an app in the foreground, so that changes
// nothing. Escape is the back
// key (on the android profile a back the app leaves to the system minimises the window, as
// Android moves the app to the background), closing the window is the exit, and the launch is announced once as an invocation with
// the command-line arguments that are not the app's options (a link the app was started with).
// Without a window nothing is announced. The desktop
// screen never locks, so the keep-awake mode has no effect.
class DesktopNativeApplicationBridge final : public INativeApplicationBridge {
public:
    // Follows the window of app (none: no notices).
    explicit DesktopNativeApplicationBridge(Application* app);

    // Focus gained while inactive (after a minimise).
    Signal<const EventPtr&>& activated() override { return _activated; }
    // Window minimised while active.
    Signal<const EventPtr&>& deactivated() override { return _deactivated; }
    // Escape pressed, as the back key (cancelable: a back left unhandled on the android profile
    // minimises the window).
    Signal<const EventPtr&>& keyDown() override { return _keyDown; }
    // The window is closing.
    Signal<const EventPtr&>& exiting() override { return _exiting; }
    // The launch with the command-line arguments other than options, once, on the loop's next pass.
    Signal<const EventPtr&>& invoked() override { return _invoked; }
    // No effect.
    void setKeepAwake(bool) override {}

private:
    void setActive(bool active);

    Signal<const EventPtr&> _activated;
    Signal<const EventPtr&> _deactivated;
    Signal<const EventPtr&> _keyDown;
    Signal<const EventPtr&> _exiting;
    Signal<const EventPtr&> _invoked;
    // The app is active from its launch, as a launched app is: the window's first focus is no
    // return to the foreground.
    bool _active = true;
    Lifetime _lifetime;
};

}  // namespace qx
