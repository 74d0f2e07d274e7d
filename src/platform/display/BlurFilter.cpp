#include "platform/display/BlurFilter.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

int clampQuality(int q) { return std::clamp(q, 1, 3); }

// One box pass along a line of n values (spaced by step), values beyond the ends = outside.
template <class T>
void boxLine(T* line, int n, int step, int r, std::uint32_t outside, std::vector<std::uint32_t>& scratch) {
    if (r <= 0 || n <= 0) return;
    scratch.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) scratch[static_cast<std::size_t>(i)] = line[static_cast<long>(i) * step];
    const std::uint32_t size = static_cast<std::uint32_t>(2 * r + 1);
    auto at = [&](int i) -> std::uint32_t { return i < 0 || i >= n ? outside : scratch[static_cast<std::size_t>(i)]; };
    std::uint32_t sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        line[static_cast<long>(i) * step] = static_cast<T>((sum + size / 2) / size);
        sum += at(i + r + 1);
        sum -= at(i - r);
    }
}

}  // namespace

int BlurFilter::radius(double size, double pixelScale) {
    if (!std::isfinite(size) || !std::isfinite(pixelScale)) return 0;
    return std::clamp(static_cast<int>(std::floor(size * pixelScale / 2)), 0, 255);
}

int BlurFilter::reach(int radius, int quality) { return radius * clampQuality(quality); }

BitmapFilter::Outset BlurFilter::outset(double pixelScale) const {
    const int rx = reach(radius(blurX, pixelScale), quality);
    const int ry = reach(radius(blurY, pixelScale), quality);
    return {rx, ry, rx, ry};
}

void BlurFilter::blurChannel(std::vector<std::uint8_t>& values, int width, int height, int radiusX, int radiusY,
                             int quality, std::uint8_t outside) {
    if (width <= 0 || height <= 0 || values.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    std::vector<std::uint32_t> scratch;
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y) boxLine(values.data() + static_cast<long>(y) * width, width, 1, radiusX, outside, scratch);
        if (radiusY > 0)
            for (int x = 0; x < width; ++x) boxLine(values.data() + x, height, width, radiusY, outside, scratch);
    }
}

void BlurFilter::apply(PixelBuffer& px, double pixelScale) const {
    if (px.isEmpty()) return;
    const int rx = radius(blurX, pixelScale), ry = radius(blurY, pixelScale);
    if (rx <= 0 && ry <= 0) return;
    const std::size_t n = static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height);
    std::vector<std::uint8_t> ch[4];
    for (auto& c : ch) c.resize(n);
    for (int y = 0; y < px.height; ++y) {
        const std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * px.width + x;
            for (int k = 0; k < 4; ++k) ch[k][i] = static_cast<std::uint8_t>(row[x] >> (8 * k));
        }
    }
    for (auto& c : ch) blurChannel(c, px.width, px.height, rx, ry, quality);
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * px.width + x;
            // Premultiplied colour never exceeds its alpha.
            const std::uint32_t a = ch[3][i];
            const std::uint32_t r = std::min<std::uint32_t>(ch[2][i], a), g = std::min<std::uint32_t>(ch[1][i], a),
                                b = std::min<std::uint32_t>(ch[0][i], a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace qx
