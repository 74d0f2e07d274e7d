#pragma once

#include "platform/Loop.h"
#include "platform/display/BitmapData.h"

namespace qx {

// One frame of an animated GIF: the whole picture as it shows, and how long it shows.
struct GifFrame {
    BitmapDataPtr picture;
    TimeMs delayMs = 0;
};

}  // namespace qx
