#pragma once

#include "core/native/IOrientationStage.h"

namespace qx {

// The stage of the simulated device: the current device profile's screen, upright until
// turn() turns it (portrait sizes swap in landscape).
class DesktopOrientationStage final : public IOrientationStage {
public:
    DesktopOrientationStage() = default;

    // The current orientation.
    DeviceOrientation orientation() const override { return _orientation; }
    // The profile's screen width, or its height in landscape.
    double stageWidth() const override;
    // The profile's screen height, or its width in landscape.
    double stageHeight() const override;
    // Announced by turn() before the change.
    Signal<const OrientationChangeEventPtr&>& orientationChanging() override { return _changing; }
    // Announced by turn() after the change.
    Signal<const OrientationChangeEventPtr&>& orientationChange() override { return _change; }

    // Turns the device: announces the change, and unless a listener cancels it takes the new
    // orientation and announces that it happened. False when cancelled.
    bool turn(DeviceOrientation orientation);

private:
    bool landscape() const;

    DeviceOrientation _orientation = DeviceOrientation::Default;
    Signal<const OrientationChangeEventPtr&> _changing;
    Signal<const OrientationChangeEventPtr&> _change;
};

}  // namespace qx
