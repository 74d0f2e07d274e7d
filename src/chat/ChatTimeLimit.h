#pragma once

#include <cstdint>

namespace qx {

// The pause the server imposes after each chat message: its length and what is left of it.
struct ChatTimeLimit {
    std::int64_t interval = 0;
    std::int64_t remaining = 0;
};

}  // namespace qx
