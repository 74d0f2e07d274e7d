#pragma once

#include <cstdint>

namespace qx {

// Chat opens after a number of games: the games needed in all and those still to play.
struct ChatUnlockLimit {
    std::int64_t required = 0;
    std::int64_t remaining = 0;
};

}  // namespace qx
