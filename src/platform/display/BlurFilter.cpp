#include "platform/display/BlurFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qx {

namespace {

int clampQuality(int q) { return std::clamp(q, 1, 3); }

// Rounded division by a box's size, done as a multiply: exact for every sum that a box of up to
// 511 values of 0..255 makes.
class BoxDivider {
public:
    explicit BoxDivider(int r)
        : _half(static_cast<std::uint32_t>(r)), _m(((std::uint64_t{1} << 32) + 2 * r) / (2 * r + 1)) {}
    std::uint8_t operator()(std::uint32_t sum) const { return static_cast<std::uint8_t>(((sum + _half) * _m) >> 32); }

private:
    std::uint32_t _half;  // the box's size / 2
    std::uint64_t _m;     // 2^32 / size, rounded up
};

// One box pass of radius r along every row of a plane of C interleaved channels, in place;
// values beyond the ends count as outside.
template <int C>
void boxRows(std::uint8_t* data, int width, int height, std::size_t stride, int r, std::uint8_t outside,
             std::vector<std::uint8_t>& line) {
    const BoxDivider divide(r);
    const std::size_t w = static_cast<std::size_t>(width) * C, pad = static_cast<std::size_t>(r) * C;
    // The row between r values of outside before it and r + 1 after: the loop needs no tests.
    line.assign(w + 2 * pad + C, outside);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = data + static_cast<std::size_t>(y) * stride;
        std::memcpy(line.data() + pad, row, w);
        std::uint32_t sum[C] = {};
        for (std::size_t j = 0; j <= 2 * pad; j += C)
            for (int c = 0; c < C; ++c) sum[c] += line[j + c];
        const std::uint8_t* leaving = line.data();
        const std::uint8_t* entering = line.data() + 2 * pad + C;
        for (std::size_t i = 0; i < w; i += C) {
            for (int c = 0; c < C; ++c) {
                row[i + c] = divide(sum[c]);
                sum[c] += entering[i + c];
                sum[c] -= leaving[i + c];
            }
        }
    }
}

// One box pass of radius r down every column, from src into dst (both width * C values a row,
// stride apart); values beyond the top and bottom count as outside.
void boxColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t rowValues, int height, std::size_t stride,
                int r, std::uint8_t outside, std::vector<std::uint32_t>& sums) {
    const BoxDivider divide(r);
    sums.assign(rowValues, 0);
    auto add = [&](int y) {
        if (y < 0 || y >= height) {
            for (auto& s : sums) s += outside;
            return;
        }
        const std::uint8_t* row = src + static_cast<std::size_t>(y) * stride;
        for (std::size_t i = 0; i < rowValues; ++i) sums[i] += row[i];
    };
    auto remove = [&](int y) {
        if (y < 0 || y >= height) {
            for (auto& s : sums) s -= outside;
            return;
        }
        const std::uint8_t* row = src + static_cast<std::size_t>(y) * stride;
        for (std::size_t i = 0; i < rowValues; ++i) sums[i] -= row[i];
    };
    for (int j = -r; j <= r; ++j) add(j);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * stride;
        for (std::size_t i = 0; i < rowValues; ++i) out[i] = divide(sums[i]);
        add(y + r + 1);
        remove(y - r);
    }
}

// quality passes of a box blur over a plane of C interleaved channels (width * C values a row,
// stride apart), across then down in each pass. scratch is a plane of the same shape.
template <int C>
void boxBlur(std::uint8_t* data, std::uint8_t* scratch, int width, int height, std::size_t stride, int rx, int ry,
             int quality, std::uint8_t outside) {
    std::vector<std::uint8_t> line;
    std::vector<std::uint32_t> sums;
    const std::size_t rowValues = static_cast<std::size_t>(width) * C;
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (rx > 0) boxRows<C>(data, width, height, stride, rx, outside, line);
        if (ry > 0) {
            boxColumns(data, scratch, rowValues, height, stride, ry, outside, sums);
            for (int y = 0; y < height; ++y)
                std::memcpy(data + static_cast<std::size_t>(y) * stride, scratch + static_cast<std::size_t>(y) * stride,
                            rowValues);
        }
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
    std::vector<std::uint8_t> scratch(radiusY > 0 ? values.size() : 0);
    boxBlur<1>(values.data(), scratch.data(), width, height, static_cast<std::size_t>(width), radiusX, radiusY, quality,
               outside);
}

void BlurFilter::apply(PixelBuffer& px, double pixelScale) const {
    if (px.isEmpty()) return;
    const int rx = radius(blurX, pixelScale), ry = radius(blurY, pixelScale);
    if (rx <= 0 && ry <= 0) return;
    // Premultiplied channels blur independently, in place.
    const std::size_t stride = static_cast<std::size_t>(px.stride) * 4;
    std::vector<std::uint8_t> scratch(ry > 0 ? stride * static_cast<std::size_t>(px.height) : 0);
    boxBlur<4>(reinterpret_cast<std::uint8_t*>(px.data), scratch.data(), px.width, px.height, stride, rx, ry, quality,
               0);
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            // Premultiplied colour never exceeds its alpha.
            const std::uint32_t p = row[x], a = p >> 24;
            const std::uint32_t r = std::min((p >> 16) & 0xFF, a), g = std::min((p >> 8) & 0xFF, a),
                                b = std::min(p & 0xFF, a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace qx
