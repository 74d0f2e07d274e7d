#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// An event of the ad network.
class AdEvent : public Event {
public:
    // A rewarded video left the screen.
    static constexpr const char* AD_WAS_CLOSED = "adWasClosed";

    explicit AdEvent(std::string type) : Event(std::move(type)) {}
};

}  // namespace qx
