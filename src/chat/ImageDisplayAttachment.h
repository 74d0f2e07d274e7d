#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace qx {

// A picture the player picked: its size, its file on the device, its bytes and its decoded
// picture (each may be missing).
struct ImageDisplayAttachment {
    double width = 0;
    double height = 0;
    std::string localPath;
    std::vector<std::uint8_t> fileBytes;
    BitmapDataPtr bitmapData;
};

}  // namespace qx
