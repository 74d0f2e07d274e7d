#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/display/BitmapData.h"

namespace qx {

// A picture as the native picker returns it: decoded, and its encoded file bytes.
struct PickedImage : Object {
    PickedImage() = default;
    PickedImage(BitmapDataPtr bitmapData, std::vector<std::uint8_t> fileBytes)
        : bitmapData(std::move(bitmapData)), fileBytes(std::move(fileBytes)) {}

    BitmapDataPtr bitmapData;
    std::vector<std::uint8_t> fileBytes;
};

using PickedImagePtr = std::shared_ptr<PickedImage>;

}  // namespace qx
