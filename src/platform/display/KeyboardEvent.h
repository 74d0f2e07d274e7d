#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// A key going down or up, with its key code; cancelable, so a listener can keep the key from
// its default action.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int keyCode, bool bubbles = true, bool cancelable = true, bool shiftKey = false)
        : Event(std::move(type), bubbles, cancelable), _keyCode(keyCode), _shiftKey(shiftKey) {}

    int keyCode() const { return _keyCode; }
    // Whether shift was held.
    bool shiftKey() const { return _shiftKey; }

private:
    int _keyCode;
    bool _shiftKey;
};

}  // namespace qx
