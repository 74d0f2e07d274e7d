#pragma once

namespace qx {

// The four orientations of the device's stage.
enum class DeviceOrientation {
    Default,       // portrait, upright
    UpsideDown,    // portrait, upside down
    RotatedLeft,   // landscape, turned left
    RotatedRight,  // landscape, turned right
};

}  // namespace qx
