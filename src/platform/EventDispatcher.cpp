#include "platform/EventDispatcher.h"

#include <algorithm>

namespace qx {

Connection EventDispatcher::insert(const std::string& type, std::function<void(Event&)> fn, bool capture, int priority,
                                   Guard guard, bool hasGuard) {
    if (!fn) return Connection();
    auto& lists = capture ? _captureListeners : _bubbleListeners;
    auto& list = lists[type];
    std::erase_if(list, [](const std::shared_ptr<Slot>& s) { return !s->alive || !guardAlive(s->hasGuard, s->guard); });
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    slot->priority = priority;
    slot->guard = std::move(guard);
    slot->hasGuard = hasGuard;
    // After every listener of the same or higher priority.
    auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Slot>& s) { return s->priority < priority; });
    list.insert(at, slot);
    listenerAdded(type);
    return Connection(slot);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* lists : {&_bubbleListeners, &_captureListeners}) {
        for (auto& [type, list] : *lists)
            for (auto& s : list) s->alive = false;
        lists->clear();
    }
    listenersCleared();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (auto* lists : {&_bubbleListeners, &_captureListeners}) {
        auto it = lists->find(type);
        if (it == lists->end()) continue;
        for (auto& s : it->second)
            if (s->alive && guardAlive(s->hasGuard, s->guard)) return true;
    }
    return false;
}

std::size_t EventDispatcher::listenerSlots(std::string_view type, bool capture) const {
    const auto& lists = capture ? _captureListeners : _bubbleListeners;
    auto it = lists.find(type);
    return it == lists.end() ? 0 : it->second.size();
}

bool EventDispatcher::dispatchEvent(const EventPtr& event) {
    if (!event) return true;
    event->resetPropagation();
    event->setTarget(this);
    event->setCurrentTarget(this);
    event->setEventPhase(Event::Phase::AtTarget);
    notifyListeners(*event, false);
    event->setEventPhase(Event::Phase::None);
    event->setCurrentTarget(nullptr);
    return !event->isDefaultPrevented();
}

void EventDispatcher::notifyListeners(Event& event, bool capture) {
    auto& lists = capture ? _captureListeners : _bubbleListeners;
    auto it = lists.find(event.type());
    if (it == lists.end() || it->second.empty()) return;
    // A listener may add or remove listeners, or destroy this object: run over a snapshot and
    // keep this object alive when it is shared.
    const SlotList snapshot = it->second;
    auto keepAlive = weak_from_this().lock();
    for (auto& slot : snapshot) {
        if (event.isImmediatePropagationStopped()) break;
        if (!slot->alive) continue;
        if (!guardAlive(slot->hasGuard, slot->guard)) {
            slot->alive = false;
            continue;
        }
        slot->fn(event);
    }
}

}  // namespace qx
