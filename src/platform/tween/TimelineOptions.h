#pragma once

#include <functional>

#include "platform/Lifetime.h"

namespace qx {

class Juggler;

// How a timeline runs. Times are in seconds.
struct TimelineOptions {
    // Time before the timeline starts.
    double delay = 0;
    // Extra cycles after the first; -1 repeats endlessly.
    int repeat = 0;
    // Every other cycle runs backwards.
    bool yoyo = false;
    // Made held still; play() or resume() starts it.
    bool paused = false;
    // The juggler that runs it; the root juggler by default.
    Juggler* juggler = nullptr;
    // An owner it ends with, silently.
    Guard owner{};
    // Runs when it starts, after its delay.
    std::function<void()> onStart{};
    // Runs after every render of its steps.
    std::function<void()> onUpdate{};
    // Runs each time it reaches its end.
    std::function<void()> onComplete{};
};

}  // namespace qx
