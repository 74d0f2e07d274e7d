#pragma once

namespace qx::test {

// The state of the game window of the running platform Application (a headless one in tests),
// as the window system shows and changes it.
class WindowState {
public:
    WindowState() = delete;

    // Whether the window is minimised; false when there is no window.
    static bool minimized();
    // The player brings the minimised window back (a click on it in the task bar): it is
    // restored and activated; false when there is no window.
    static bool restore();
    // Another window takes the focus (the player turns to it), the game window staying shown;
    // false when there is no window.
    static bool loseFocus();
    // The game window takes the focus back (a click on it); false when there is no window.
    static bool takeFocus();
};

}  // namespace qx::test
