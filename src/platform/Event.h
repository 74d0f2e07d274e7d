#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"

namespace qx {

class EventDispatcher;

// An event dispatched through an EventDispatcher (and, for display objects, through the
// display tree in capture, target and bubble phases).
class Event : public Object {
public:
    enum class Phase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    // The object the event was dispatched to; null once that object is gone.
    EventDispatcher* target() const;
    // The object whose listeners are running.
    EventDispatcher* currentTarget() const;
    Phase eventPhase() const { return _phase; }

    // No further object receives the event (the current one's listeners still run).
    void stopPropagation() { _stopped = true; }
    // No further listener receives the event, not even on the current object.
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    void preventDefault() { if (_cancelable) _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    bool isPropagationStopped() const { return _stopped; }
    bool isImmediatePropagationStopped() const { return _stoppedNow; }

    // Dispatcher side: where the event stands in its dispatch.
    void setTarget(EventDispatcher* target);
    void setCurrentTarget(EventDispatcher* current);
    void setEventPhase(Phase phase) { _phase = phase; }
    // Dispatcher side: makes the event ready to be dispatched again.
    void resetPropagation() { _stopped = _stoppedNow = false; }

private:
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _defaultPrevented = false;
    Phase _phase = Phase::None;
    EventDispatcher* _target = nullptr;
    std::weak_ptr<Object> _targetRef;
    bool _targetShared = false;
    EventDispatcher* _current = nullptr;
    std::weak_ptr<Object> _currentRef;
    bool _currentShared = false;
};

using EventPtr = std::shared_ptr<Event>;

}  // namespace qx
