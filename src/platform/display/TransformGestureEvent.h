#pragma once

#include <memory>

#include <string>

#include "platform/Event.h"

namespace qx {

// A gesture of the one pointer while the stage is in gesture mode; sent to the stage. A swipe
// carries its direction: offsetX +1 to the right, -1 to the left, 0 for a vertical swipe;
// offsetY +1 down, -1 up, 0 for a horizontal one. A zoom step (a pinch on a phone, Ctrl + wheel
// on the desktop) carries the factor it scales by.
class TransformGestureEvent : public Event {
public:
    static constexpr const char* GESTURE_SWIPE = "gestureSwipe";
    static constexpr const char* GESTURE_ZOOM = "gestureZoom";

    TransformGestureEvent(std::string type, int offsetX, int offsetY)
        : Event(std::move(type)), _offsetX(offsetX), _offsetY(offsetY) {}

    // A zoom step by that factor on both axes.
    static std::shared_ptr<TransformGestureEvent> zoom(double scale) {
        auto event = std::make_shared<TransformGestureEvent>(GESTURE_ZOOM, 0, 0);
        event->_scaleX = event->_scaleY = scale;
        return event;
    }

    int offsetX() const { return _offsetX; }
    int offsetY() const { return _offsetY; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }

private:
    int _offsetX;
    int _offsetY;
    double _scaleX = 1;
    double _scaleY = 1;
};

}  // namespace qx
