#pragma once

#include <memory>

#include "platform/Event.h"

namespace qx {

// The web host's page-scroll event ("JSScrollingEvent"), dispatched to the stage with the wheel's
// delta (positive: the page scrolls up). Its default action is the page's own scrolling.
class JSScrollingEvent : public Event {
public:
    static constexpr const char* TYPE = "JSScrollingEvent";

    explicit JSScrollingEvent(double delta) : Event(TYPE, false, true), _delta(delta) {}

    // The wheel's delta.
    double delta() const { return _delta; }

private:
    double _delta;
};

}  // namespace qx
