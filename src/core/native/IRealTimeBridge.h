#pragma once

#include <string>

#include "platform/Signal.h"

namespace qx {

// The channel on which data arrives outside a request/reply exchange (a foreground push, for
// one). Each message is the JSON text of an object whose top-level keys name kinds of data.
class IRealTimeBridge {
public:
    virtual ~IRealTimeBridge() = default;

    // Dispatched with the JSON text of each message that arrives.
    virtual Signal<const std::string&>& messageReceived() = 0;
};

}  // namespace qx
