#pragma once

#include <string>

namespace qx {
class NativeTextInput;
}

namespace qx::test {

// Drives a platform text input the way the keyboard and the mouse do, with real key and mouse
// events of the toolkit (headless on its offscreen platform).
class QtTextInputDriver {
public:
    // Types each character of the UTF-8 text as a key press and release.
    static void type(const NativeTextInput& input, const std::string& text);
    // Presses Enter (Return).
    static void pressEnter(const NativeTextInput& input);
    // Presses Backspace.
    static void pressBackspace(const NativeTextInput& input);
    // A mouse press on another widget than the input.
    static void pressElsewhere();
    // The toolkit's focus-in event on the input's widget: from a click into it, or handed over
    // by the toolkit itself (as when a window is activated or a widget that had the focus shows again).
    static void focusIn(const NativeTextInput& input, bool byClick);
    // Whether the input's widget exists and is shown.
    static bool widgetShown(const NativeTextInput& input);
    // Whether the input's widget holds the toolkit's keyboard focus, where a keyboard's keys go.
    static bool hasKeyboardFocus(const NativeTextInput& input);
    // Types the text, then Enter when asked, as a desktop's keyboard does: to the widget that
    // holds the keyboard focus, nowhere when none does.
    static void typeOnKeyboard(const std::string& text, bool enter = false);
};

}  // namespace qx::test
