#pragma once

namespace qx::test {

// Keys pressed in the game window of the running platform Application (a headless one in
// tests), delivered to it as the window system delivers a player's key presses.
class WindowKeys {
public:
    enum class Key { Escape, F8 };

    WindowKeys() = delete;

    // A press and release of the key in the window; false when there is no window.
    static bool press(Key key);
};

}  // namespace qx::test
