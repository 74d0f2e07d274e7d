#pragma once

#include <functional>

#include "platform/Lifetime.h"
#include "platform/tween/Ease.h"

namespace qx {

class Juggler;

// How a tween runs. Times are in seconds, or in frames of the loop's frame rate with useFrames.
// Callbacks take no arguments: bind what they need (a lambda, std::bind_front).
struct TweenOptions {
    // Time before the tween starts.
    double delay = 0;
    // The curve; by default the default ease (EaseRegistry::setDefaultEase).
    Ease ease{};
    // Extra cycles after the first; -1 repeats endlessly.
    int repeat = 0;
    // Every other cycle runs backwards.
    bool yoyo = false;
    // Delay and duration count frames instead of seconds.
    bool useFrames = false;
    // When it starts, the tween takes its properties over from running tweens of the target.
    bool overwrite = true;
    // Made held still; resume() starts it.
    bool paused = false;
    // The juggler that runs it; the root juggler by default.
    Juggler* juggler = nullptr;
    // An owner it ends with, silently (e.g. lifetime.guard()).
    Guard owner{};
    // Runs when it starts, after its delay.
    std::function<void()> onStart{};
    // Runs after every change of its properties.
    std::function<void()> onUpdate{};
    // Runs when it reaches its end (not when killed or taken over).
    std::function<void()> onComplete{};
};

}  // namespace qx
