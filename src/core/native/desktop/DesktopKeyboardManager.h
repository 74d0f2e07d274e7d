#pragma once

#include "core/native/IKeyboardManager.h"

namespace qx {

// No soft keyboard: nothing is measured or announced, and the keyboard rectangle is the lower
// half of the screen.
class DesktopKeyboardManager final : public IKeyboardManager {
public:
    // False: nothing was measured.
    bool hasSavedKeyboardSize() override { return false; }
    // The lower half of the current device's screen.
    ScreenRect getKeyboardRect() override;
    // Nothing to forget.
    void forgetKeyboardRect() override {}
    // Nothing to measure.
    void saveKeyboardRectToMemory() override {}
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
    // Never dispatched.
    Signal<const ScreenRect&>& keyboardWillShow() override { return _willShow; }
    // Never dispatched.
    Signal<const ScreenRect&>& keyboardDidShow() override { return _didShow; }
    // Never dispatched.
    Signal<>& keyboardDidHide() override { return _didHide; }
    // Does nothing.
    void setKeyboardAdjustDefault() override {}

private:
    Signal<const ScreenRect&> _willShow;
    Signal<const ScreenRect&> _didShow;
    Signal<> _didHide;
};

}  // namespace qx
