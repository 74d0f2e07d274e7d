#pragma once

#include <functional>
#include <optional>

#include "core/native/ScreenPoint.h"
#include "core/native/ScreenRect.h"
#include "platform/Signal.h"

namespace qx {

// The native keyboard-measure side: the soft keyboard's notices and measurement, the Android
// navigation bar, the focused multi-line text view, and the window and full-screen modes.
class IKeyboardBridge {
public:
    // Gives the stage's size in pixels (x the width, y the height) at the time of a call.
    using StageSize = std::function<ScreenPoint()>;

    virtual ~IKeyboardBridge() = default;

    // The keyboard is about to show, with its rectangle.
    virtual Signal<const ScreenRect&>& keyboardWillShow() = 0;
    // The keyboard is up, with its rectangle.
    virtual Signal<const ScreenRect&>& keyboardDidShow() = 0;
    // The keyboard has gone.
    virtual Signal<>& keyboardDidHide() = 0;
    // The keyboard changed its size, with its new rectangle.
    virtual Signal<const ScreenRect&>& keyboardSizeChanged() = 0;
    // The keyboard's top edge (y) and height as measured now (0 high when it is down); nothing
    // when the measurement failed.
    virtual std::optional<ScreenRect> measureKeyboard() = 0;
    // Whether the navigation bar is shown.
    virtual bool isNavBarDisplayed() = 0;
    // Restores full-screen mode, keeping the system bars when showBars is set.
    virtual void resetFullScreen(bool showBars) = 0;
    // The height of the focused multi-line native text view.
    virtual double getMultilineTextViewHeight() = 0;
    // Window mode: neither resized nor moved by the keyboard.
    virtual void setKeyboardAdjustNothing() = 0;
    // Window mode: the keyboard's visibility is kept when the window gains focus.
    virtual void setKeyboardStateUnchanged() = 0;
    // Window mode: the platform's default adjustment.
    virtual void setKeyboardAdjustDefault() = 0;
};

}  // namespace qx
