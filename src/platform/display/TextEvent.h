#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// Text about to be typed into a field, or (CHANGE) a text that changed; text input is
// cancelable, so a listener can refuse it.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* CHANGE = "change";

    TextEvent(std::string type, std::string text = {}, bool bubbles = true, bool cancelable = true)
        : Event(std::move(type), bubbles, cancelable), _text(std::move(text)) {}

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace qx
