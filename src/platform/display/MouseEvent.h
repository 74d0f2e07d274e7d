#pragma once

#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/display/Point.h"

namespace qx {

class InteractiveObject;

// A pointer event (mouse or touch) with the pointer's position on the stage and in the
// target's coordinates. Pointer events bubble.
class MouseEvent : public Event {
public:
    // The pointer went down and up on the same object.
    static constexpr const char* CLICK = "click";
    // The pointer went down.
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    // The pointer went up over the target.
    static constexpr const char* MOUSE_UP = "mouseUp";
    // The pointer moved over the target.
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    // The pointer came onto the target (relatedObject: where it came from).
    static constexpr const char* MOUSE_OVER = "mouseOver";
    // The pointer left the target (relatedObject: where it went).
    static constexpr const char* MOUSE_OUT = "mouseOut";
    // The pointer went up away from the object it went down on, or outside the window; sent to
    // the object it went down on.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, bool bubbles = true, const Point& stagePoint = {}, const Point& localPoint = {},
               bool buttonDown = false)
        : Event(std::move(type), bubbles), _stage(stagePoint), _local(localPoint), _buttonDown(buttonDown) {}

    // The pointer's position on the stage.
    double stageX() const { return _stage.x; }
    double stageY() const { return _stage.y; }
    Point stagePoint() const { return _stage; }
    // The pointer's position in the target's coordinates.
    double localX() const { return _local.x; }
    double localY() const { return _local.y; }
    Point localPoint() const { return _local; }
    // Whether the pointer is down (pressed, or touching).
    bool buttonDown() const { return _buttonDown; }
    // The other object of an over or out event; null when there is none or it is gone.
    std::shared_ptr<InteractiveObject> relatedObject() const { return _related.lock(); }
    void setRelatedObject(const std::shared_ptr<InteractiveObject>& o) { _related = o; }

private:
    Point _stage;
    Point _local;
    bool _buttonDown;
    std::weak_ptr<InteractiveObject> _related;
};

using MouseEventPtr = std::shared_ptr<MouseEvent>;

}  // namespace qx
