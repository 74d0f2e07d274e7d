#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// The soft keyboard about to open, opened or closed.
class SoftKeyboardEvent : public Event {
public:
    static constexpr const char* SOFT_KEYBOARD_ACTIVATING = "softKeyboardActivating";
    static constexpr const char* SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr const char* SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";

    explicit SoftKeyboardEvent(std::string type) : Event(std::move(type), false, false) {}
};

}  // namespace qx
