#pragma once

#include "core/native/IKeyboardBridge.h"

namespace qx {

// The simulated device's soft keyboard: it comes up, as high as the device profile's keyboard,
// at the bottom of the stage when a native text input takes focus, and goes when the last
// focused one loses it. A profile without a keyboard height (the desktop) never shows one.
// There is no navigation bar, multi-line view or window mode to change.
class DesktopKeyboardBridge final : public IKeyboardBridge {
public:
    // Reads the stage's size from stageSize (none: the profile's screen in portrait).
    explicit DesktopKeyboardBridge(StageSize stageSize = {});

    // Called by a native text input that takes focus: the keyboard comes up (will-show, then
    // did-show) unless it is up already.
    void textInputFocused();
    // Called by a native text input that loses focus: the keyboard goes (did-hide) once no
    // input has focus.
    void textInputBlurred();
    // Whether the keyboard is up.
    bool isKeyboardUp() const { return _up; }

    // Before showing.
    Signal<const ScreenRect&>& keyboardWillShow() override { return _willShow; }
    // Once shown.
    Signal<const ScreenRect&>& keyboardDidShow() override { return _didShow; }
    // Once gone.
    Signal<>& keyboardDidHide() override { return _didHide; }
    // Never dispatched: the keyboard keeps its height.
    Signal<const ScreenRect&>& keyboardSizeChanged() override { return _sizeChanged; }
    // The keyboard's rectangle while up; 0 high at the stage's bottom while down.
    std::optional<ScreenRect> measureKeyboard() override;
    // False.
    bool isNavBarDisplayed() override { return false; }
    // Does nothing.
    void resetFullScreen(bool) override {}
    // 0.
    double getMultilineTextViewHeight() override { return 0; }
    // Does nothing.
    void setKeyboardAdjustNothing() override {}
    // Does nothing.
    void setKeyboardStateUnchanged() override {}
    // Does nothing.
    void setKeyboardAdjustDefault() override {}

private:
    ScreenPoint stageSize() const;
    ScreenRect keyboardRect() const;

    StageSize _stageSize;
    int _focusedInputs = 0;
    bool _up = false;
    Signal<const ScreenRect&> _willShow;
    Signal<const ScreenRect&> _didShow;
    Signal<> _didHide;
    Signal<const ScreenRect&> _sizeChanged;
};

}  // namespace qx
