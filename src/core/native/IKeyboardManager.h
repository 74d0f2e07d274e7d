#pragma once

#include "core/native/ScreenRect.h"
#include "platform/Signal.h"

namespace qx {

// Where the soft keyboard lies, its notices, and the Android window and full-screen modes.
class IKeyboardManager {
public:
    virtual ~IKeyboardManager() = default;

    // Whether a keyboard rectangle is known (always on iOS).
    virtual bool hasSavedKeyboardSize() = 0;
    // The keyboard rectangle to lay out against; the lower half of the stage when none is known.
    virtual ScreenRect getKeyboardRect() = 0;
    // Drops the remembered rectangles.
    virtual void forgetKeyboardRect() = 0;
    // Measures the keyboard now and remembers it for the current orientation (Android).
    virtual void saveKeyboardRectToMemory() = 0;
    // Whether the Android navigation bar is shown.
    virtual bool isNavBarDisplayed() = 0;
    // Restores full-screen mode, keeping the system bars when showBars is set.
    virtual void resetFullScreen(bool showBars = false) = 0;
    // The height of the focused multi-line native text view.
    virtual double getMultilineTextViewHeight() = 0;
    // Window mode: neither resized nor moved by the keyboard.
    virtual void setKeyboardAdjustNothing() = 0;
    // Window mode: the keyboard's visibility is kept when the window gains focus.
    virtual void setKeyboardStateUnchanged() = 0;
    // The keyboard is about to show, with its rectangle.
    virtual Signal<const ScreenRect&>& keyboardWillShow() = 0;
    // The keyboard is up, with its rectangle.
    virtual Signal<const ScreenRect&>& keyboardDidShow() = 0;
    // The keyboard has gone.
    virtual Signal<>& keyboardDidHide() = 0;
    // Window mode: the platform's default adjustment.
    virtual void setKeyboardAdjustDefault() = 0;
};

}  // namespace qx
