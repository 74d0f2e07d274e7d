#pragma once

#include <functional>
#include <memory>

#include "platform/Lifetime.h"

namespace qx {

class DisplayObject;
class ScreenManager;

// The no-network popup: put up once however many failures tell of it, shown again by its own
// close while the device is offline, and brought back when another popup or a screen took its
// place (not when code took it off) while the device is still offline.
class NoNetworkPopupController {
public:
    // Whether the device has a connection now.
    using ConnectionQuery = std::function<bool()>;

    NoNetworkPopupController(std::shared_ptr<ScreenManager> screenManager, ConnectionQuery connected);
    NoNetworkPopupController(const NoNetworkPopupController&) = delete;
    NoNetworkPopupController& operator=(const NoNetworkPopupController&) = delete;

    // Shows the popup unless it is the popup on screen already.
    void show();
    // It is the popup on screen.
    bool shows() const;

private:
    // After a popup's removal: when another popup or screen took the popup's place (not when it
    // was closed or taken off), it comes back over that screen, or once that popup is gone,
    // while the device is still offline.
    void onPopupRemoved(bool ownPopupRemoved);

    std::shared_ptr<ScreenManager> _screenManager;
    ConnectionQuery _connected;
    // The popup last shown and the screen it came over.
    std::weak_ptr<DisplayObject> _popup;
    std::weak_ptr<DisplayObject> _over;
    // It is the popup on screen; another popup took its place, so it comes back after that one;
    // the listener to the popups' removal is on.
    bool _showing = false;
    bool _due = false;
    bool _watchingPopups = false;
    Lifetime _lifetime;
};

}  // namespace qx
