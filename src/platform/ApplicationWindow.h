#pragma once

#include "platform/Signal.h"
#include "platform/display/Rectangle.h"

class QWidget;

namespace qx::detail {

// The game window of the running application, for the platform's own widgets laid over it;
// null when no application window exists (tests, tools).
QWidget* applicationWindow();
// Where a rectangle of stage units lies in the window, in the window's coordinates.
Rectangle stageToWindow(const Rectangle& stageRect);
// How many window units one stage unit takes.
double windowScale();
// Dispatched after the window's size, and so the place of the stage in it, changed.
Signal<>& windowViewChanged();

}  // namespace qx::detail
