#pragma once

#include <cstdint>

namespace qx {

// A view of 32-bit pixels, premultiplied 0xAARRGGBB, row by row; filters work on it in place.
struct PixelBuffer {
    std::uint32_t* data = nullptr;  // the first pixel of the first row
    int width = 0;                  // pixels per row
    int height = 0;                 // number of rows
    int stride = 0;                 // pixels from the start of one row to the next

    // The first pixel of row y.
    std::uint32_t* row(int y) const { return data + static_cast<long>(y) * stride; }
    // True when there is no pixel to work on.
    bool isEmpty() const { return !data || width <= 0 || height <= 0; }
};

}  // namespace qx
