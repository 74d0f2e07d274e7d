#pragma once

#include <cstdint>

namespace qx {

// A subscription limit of the chat; kept as sent, nothing on the device depends on it.
struct ChatSubscriptionLimit {
    std::int64_t length = 0;
    std::int64_t remaining = 0;
};

}  // namespace qx
