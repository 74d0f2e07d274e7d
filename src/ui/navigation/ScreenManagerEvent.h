#pragma once

#include "platform/Event.h"

namespace qx {

// The screen manager's events: the end of a screen transition and the removal of a popup
// (neither bubbling nor cancelable by default).
class ScreenManagerEvent : public Event {
public:
    static constexpr const char* TRANSITION_COMPLETE = "transition_complete";
    static constexpr const char* POPUP_REMOVED = "popup_removed";

    explicit ScreenManagerEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
};

}  // namespace qx
