/*
 * Raises the keyboard at the first focused input and lowers it at the last blur, so each focus
 * call needs its matching blur call or the count keeps the keyboard up.
 */
#include "core/native/desktop/DesktopKeyboardBridge.h"

#include "platform/DeviceProfile.h"

namespace qx {

DesktopKeyboardBridge::DesktopKeyboardBridge(StageSize stageSize) : _stageSize(std::move(stageSize)) {}

ScreenPoint DesktopKeyboardBridge::stageSize() const {
    if (_stageSize) return _stageSize();
    const DeviceProfile& d = DeviceProfile::current();
    return {static_cast<double>(d.screenWidth), static_cast<double>(d.screenHeight)};
}

ScreenRect DesktopKeyboardBridge::keyboardRect() const {
    const ScreenPoint size = stageSize();
    const double height = _up ? DeviceProfile::current().keyboardHeight : 0;
    // A 400 by 800 stage with a keyboard 300 high gives {0, 500, 400, 300} while up and {0, 800,
    // 400, 0} while down.
    return {0, size.y - height, size.x, height};
}

void DesktopKeyboardBridge::textInputFocused() {
    if (++_focusedInputs > 1 || _up) return;
    if (DeviceProfile::current().keyboardHeight <= 0) return;
    // Set before keyboardRect(), which reads it: otherwise the listeners would get a height of 0.
    _up = true;
    const ScreenRect rect = keyboardRect();
    _willShow.dispatch(rect);
    _didShow.dispatch(rect);
}

void DesktopKeyboardBridge::textInputBlurred() {
    if (_focusedInputs == 0) return;
    if (--_focusedInputs > 0 || !_up) return;
    _up = false;
    _didHide.dispatch();
}

std::optional<ScreenRect> DesktopKeyboardBridge::measureKeyboard() { return keyboardRect(); }

}  // namespace qx
