#pragma once

#include "core/native/OrientationChangeEvent.h"
#include "platform/Signal.h"

namespace qx {

// The stage as the orientation policy sees it: its orientation, its size in pixels and its
// orientation notices.
class IOrientationStage {
public:
    virtual ~IOrientationStage() = default;

    // The current orientation.
    virtual DeviceOrientation orientation() const = 0;
    // The stage's width in pixels in the current orientation.
    virtual double stageWidth() const = 0;
    // The stage's height in pixels in the current orientation.
    virtual double stageHeight() const = 0;
    // A change is about to happen; a listener may cancel it.
    virtual Signal<const OrientationChangeEventPtr&>& orientationChanging() = 0;
    // A change has happened.
    virtual Signal<const OrientationChangeEventPtr&>& orientationChange() = 0;
};

}  // namespace qx
