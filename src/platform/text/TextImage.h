#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/TextEngine.h"

namespace qx {

// A text drawn into pixels the way the renderer draws it (tests compare it with the metrics).
class TextImage {
public:
    // The engine's box (rounded up to whole pixels) with its text on a transparent background;
    // an empty image for an empty box or one wider or taller than 16384 pixels (logged).
    static TextImage render(const TextEngine& engine);

    // Width in pixels.
    int width() const { return _width; }
    // Height in pixels.
    int height() const { return _height; }
    // Pixels, row by row, 4 bytes each: red, green, blue, alpha (not premultiplied).
    const std::vector<std::uint8_t>& rgba() const { return _rgba; }
    // The pixel at (x, y) as 0xAARRGGBB; 0 outside the image.
    std::uint32_t pixel(int x, int y) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace qx
