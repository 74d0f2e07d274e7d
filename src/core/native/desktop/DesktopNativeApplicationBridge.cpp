#include "core/native/desktop/DesktopNativeApplicationBridge.h"

#include <string>
#include <vector>

#include "core/native/NativeInvokeEvent.h"
#include "core/native/NativeKeyEvent.h"
#include "platform/Application.h"

namespace qx {

DesktopNativeApplicationBridge::DesktopNativeApplicationBridge(Application* app) {
    if (!app) return;
    app->activated().add([this] { setActive(true); }, _lifetime);
    app->minimized().add([this] { setActive(false); }, _lifetime);
    app->backPressed().add(
        [this, app] {
            const auto key = std::make_shared<NativeKeyEvent>(NativeKeyEvent::BACK);
            _keyDown.dispatch(key);
            // Android moves an app that leaves its back key to the system to the background.
            if (!key->isDefaultPrevented() && app->options().device.isAndroid()) app->minimize();
        },
        _lifetime);
    app->closing().add([this] { _exiting.dispatch(std::make_shared<Event>(EXITING, false, true)); }, _lifetime);
    // The app's own options ("--name" or "--name=value") are no part of what the launch opens.
    std::vector<std::string> arguments;
    for (const std::string& argument : app->options().arguments)
        if (argument.rfind("--", 0) != 0) arguments.push_back(argument);
    Loop::current().callLater(
        0,
        [this, arguments = std::move(arguments)] {
            _invoked.dispatch(std::make_shared<NativeInvokeEvent>(NativeInvokeEvent::STANDARD, arguments));
        },
        _lifetime);
}

void DesktopNativeApplicationBridge::setActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (active)
        _activated.dispatch(std::make_shared<Event>(ACTIVATE));
    else
        _deactivated.dispatch(std::make_shared<Event>(DEACTIVATE));
}

}  // namespace qx
