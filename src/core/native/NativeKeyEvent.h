#pragma once

#include "platform/display/KeyboardEvent.h"

namespace qx {

// A key press of the device (the hardware back key): a key-down event of the platform, with
// its key code, that bubbles not and is cancelable (preventDefault keeps the key from its
// default action).
class NativeKeyEvent final : public KeyboardEvent {
public:
    // The key code of the back key.
    static constexpr int BACK = 16777238;

    // A cancelable key-down event of that key.
    explicit NativeKeyEvent(int keyCode) : KeyboardEvent(KEY_DOWN, keyCode, false, true) {}
};

}  // namespace qx
