#pragma once

#include "platform/Lifetime.h"

namespace qx {

class Juggler;

// How a delayed call waits.
struct DelayedCallOptions {
    // The delay counts frames instead of seconds.
    bool useFrames = false;
    // The juggler that runs it; the root juggler by default.
    Juggler* juggler = nullptr;
    // An owner it ends with, silently; also the key of Tween::killDelayedCallsTo.
    Guard owner{};
};

}  // namespace qx
