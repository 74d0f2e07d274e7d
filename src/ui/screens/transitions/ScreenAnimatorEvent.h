#pragma once

#include "platform/Event.h"

namespace qx {

// The end of a screen change, dispatched by the screen animator (neither bubbling nor
// cancelable).
class ScreenAnimatorEvent : public Event {
public:
    static constexpr const char* TRANSITION_COMPLETE = "transition_complete";

    explicit ScreenAnimatorEvent(std::string type) : Event(std::move(type), false, false) {}
};

}  // namespace qx
