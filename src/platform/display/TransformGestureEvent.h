#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// A gesture of the one pointer while the stage is in gesture mode; sent to the stage. A swipe
// carries its direction: offsetX +1 to the right, -1 to the left, 0 for a vertical swipe;
// offsetY +1 down, -1 up, 0 for a horizontal one.
class TransformGestureEvent : public Event {
public:
    static constexpr const char* GESTURE_SWIPE = "gestureSwipe";

    TransformGestureEvent(std::string type, int offsetX, int offsetY)
        : Event(std::move(type)), _offsetX(offsetX), _offsetY(offsetY) {}

    int offsetX() const { return _offsetX; }
    int offsetY() const { return _offsetY; }

private:
    int _offsetX;
    int _offsetY;
};

}  // namespace qx
