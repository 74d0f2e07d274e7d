#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/text/TextEngine.h"
#include "platform/text/TextImage.h"

namespace qx::test {

// The pixel rectangle [left, right] x [top, bottom] that holds every matching pixel.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Bounds of the pixels for which keep(0xAARRGGBB) holds, in the image's first rows rows (all of
// them when rows is negative); none when there are none.
inline std::optional<Ink> inkBounds(const TextImage& image, const std::function<bool(std::uint32_t)>& keep, int rows = -1) {
    std::optional<Ink> ink;
    const int height = rows < 0 ? image.height() : std::min(rows, image.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!keep(image.pixel(x, y))) continue;
            if (!ink) ink = Ink{x, y, x, y};
            ink->left = std::min(ink->left, x);
            ink->right = std::max(ink->right, x);
            ink->top = std::min(ink->top, y);
            ink->bottom = std::max(ink->bottom, y);
        }
    }
    return ink;
}

// Any visible pixel.
inline bool visible(std::uint32_t argb) { return (argb >> 24) > 40; }

// A pixel whose red clearly outweighs its blue (the marked character).
inline bool reddish(std::uint32_t argb) {
    const int a = int(argb >> 24), r = int((argb >> 16) & 0xFF), b = int(argb & 0xFF);
    return a > 60 && r > b + 60;
}

// The row bands that hold ink, top to bottom, as [top, bottom] pairs.
inline std::vector<std::pair<int, int>> inkBands(const TextImage& image) {
    std::vector<std::pair<int, int>> bands;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x) any = visible(image.pixel(x, y));
        if (any && !inside) bands.push_back({y, y});
        if (any) bands.back().second = y;
        inside = any;
    }
    return bands;
}

}  // namespace qx::test
