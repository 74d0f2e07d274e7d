#pragma once

namespace qx {

// How a sound channel sounds: its volume, 0 to 1.
struct SoundTransform {
    double volume = 1;
};

}  // namespace qx
