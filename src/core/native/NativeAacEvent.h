#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// An event of a NativeAacPlayer: the download percent (0 to 100) of a download event, the
// error text of an error event.
class NativeAacEvent : public Event {
public:
    NativeAacEvent(std::string type, int percent = 0, std::string text = {})
        : Event(std::move(type)), _percent(percent), _text(std::move(text)) {}

    int percent() const { return _percent; }
    const std::string& text() const { return _text; }

private:
    int _percent;
    std::string _text;
};

}  // namespace qx
