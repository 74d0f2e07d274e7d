#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace qx {

// Makes small clips swell and shrink while they are on the stage: a plain endless pulse, and a
// delayed pulse (a squeeze, a pop and a pause). Each clip has at most one effect of each kind;
// an effect stops when its clip leaves the stage.
class ClipPulseHelper {
public:
    ClipPulseHelper() = delete;

    // The plain pulse: starts now on the stage, else on the clip's first arrival.
    static void setup(const DisplayObjectPtr& clip);
    static void stopClip(const DisplayObjectPtr& clip);
    // The delayed pulse: the same life cycle.
    static void setupWithDelay(const DisplayObjectPtr& clip);
    static void stopClipWithDelay(const DisplayObjectPtr& clip);

    // Whether the effect runs on the clip.
    static bool isPulsing(const DisplayObject* clip);
    static bool isPulsingWithDelay(const DisplayObject* clip);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
