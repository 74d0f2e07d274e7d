#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// A failed load, with a text that says why.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string text, std::string type = IO_ERROR) : Event(std::move(type)), _text(std::move(text)) {}

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace qx
