#pragma once

#include "platform/Event.h"

namespace qx {

// A key press of the device (the hardware back key): its key code, and preventDefault to
// cancel the key's default action.
class NativeKeyEvent final : public Event {
public:
    // The event type.
    static constexpr const char* KEY_DOWN = "keyDown";
    // The key code of the back key.
    static constexpr int BACK = 16777238;

    // A cancelable key-down event of that key.
    explicit NativeKeyEvent(int keyCode) : Event(KEY_DOWN, false, true), _keyCode(keyCode) {}

    // The key's code.
    int keyCode() const { return _keyCode; }

private:
    int _keyCode;
};

}  // namespace qx
