#pragma once

#include <cstddef>
#include <memory>

#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// Swallows every touch on a container for half a second, so that the tap that opened a screen
// (or the second tap of a double tap) does not land on its content.
class ClickBlockTimer {
public:
    // How long one block lasts.
    static constexpr TimeMs BLOCK_DURATION_MS = 500;
    // The priority of the capture listeners, ahead of the container's own.
    static constexpr int BLOCK_PRIORITY = 100;

    ClickBlockTimer() = delete;

    // Blocks the container's presses, releases and clicks for 500 ms: they are cancelled and
    // stopped in the capture phase, and the container and its children are untouchable. Each
    // block lasts its full time; when its last block ends the container and its children are
    // touchable, whatever they were before.
    static void block(const DisplayObjectContainerPtr& container);

    // The number of blocks in force.
    static std::size_t activeBlocks();
    // Whether a block of the container is in force.
    static bool isBlocked(const DisplayObjectContainer* container);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
