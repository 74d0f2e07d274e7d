#include "platform/Event.h"

#include "platform/EventDispatcher.h"

namespace qx {

namespace {
EventDispatcher* live(EventDispatcher* raw, const std::weak_ptr<Object>& ref, bool shared) {
    if (!raw) return nullptr;
    return shared && ref.expired() ? nullptr : raw;
}
}  // namespace

EventDispatcher* Event::target() const { return live(_target, _targetRef, _targetShared); }

EventDispatcher* Event::currentTarget() const { return live(_current, _currentRef, _currentShared); }

void Event::setTarget(EventDispatcher* target) {
    _target = target;
    _targetRef = target ? target->weak_from_this() : std::weak_ptr<Object>();
    _targetShared = !_targetRef.expired();
}

void Event::setCurrentTarget(EventDispatcher* current) {
    _current = current;
    _currentRef = current ? current->weak_from_this() : std::weak_ptr<Object>();
    _currentShared = !_currentRef.expired();
}

}  // namespace qx
