#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// A notice from a native extension, dispatched on an object of the app: its type names the
// notice, its code carries the notice's text and its level a severity or category.
class StatusEvent : public Event {
public:
    StatusEvent(std::string type, std::string code, std::string level = {})
        : Event(std::move(type)), _code(std::move(code)), _level(std::move(level)) {}

    const std::string& code() const { return _code; }
    const std::string& level() const { return _level; }

private:
    std::string _code;
    std::string _level;
};

}  // namespace qx
