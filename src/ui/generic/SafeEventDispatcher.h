#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace qx {

// A screen that records the listeners it adds on other objects, so that one call removes them
// all when the screen is discarded.
class SafeEventDispatcher : public Sprite {
public:
    // One recorded listener.
    struct EventRecord {
        std::weak_ptr<EventDispatcher> target;
        std::string event;
        Connection callback;
    };

    // Adds callback for event on target (bubbling phase, priority 0) and records it. The
    // listener ends with this screen; weak is kept for callers and changes nothing else.
    template <class Fn>
    void addEventListenerSafe(const std::shared_ptr<EventDispatcher>& target, const std::string& event, Fn&& callback,
                              bool weak = true) {
        (void)weak;
        if (!target) return;
        Connection c = target->addEventListener(event, std::forward<Fn>(callback), guard());
        eventList.push_back({target, event, c});
    }
    // Removes every recorded listener from its target and forgets the records; a screen that
    // holds more releases it too.
    virtual void clearEventListeners();

    // The recorded listeners, in the order added.
    std::vector<EventRecord> eventList;
};

}  // namespace qx
