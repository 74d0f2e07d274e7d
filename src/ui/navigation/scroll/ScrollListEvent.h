#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Event.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// A tap on a row of a scroll list. It does not bubble and cannot be cancelled.
class ScrollListEvent : public Event {
public:
    static constexpr const char* CLICK = "ui.scroll.ScrollListEvent.CLICK";

    ScrollListEvent(std::string type, DisplayObjectPtr listElement, Value data, double localX = 0)
        : Event(std::move(type)), _listElement(std::move(listElement)), _data(std::move(data)), _localX(localX) {}

    // The tapped row.
    const DisplayObjectPtr& listElement() const { return _listElement; }
    // The row's item; null when the row is not among the list's current rows.
    const Value& data() const { return _data; }
    // The pointer's x at the release, in the coordinates of the object under the pointer.
    double localX() const { return _localX; }

private:
    DisplayObjectPtr _listElement;
    Value _data;
    double _localX;
};

}  // namespace qx
