#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// A change of the keyboard focus: gained, lost, or (cancelable) about to be taken by a press
// elsewhere.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* MOUSE_FOCUS_CHANGE = "mouseFocusChange";

    explicit FocusEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
};

}  // namespace qx
