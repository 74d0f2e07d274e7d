#include "platform/display/BlurFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qx {

namespace {

int clampQuality(int q) { return std::clamp(q, 1, 3); }

// Rounded division by a box's size, looked up: sums of up to 511 values of 0..255.
class BoxDivider {
public:
    explicit BoxDivider(int r) : _table(static_cast<std::size_t>(255 * (2 * r + 1) + 1)) {
        const std::uint32_t size = static_cast<std::uint32_t>(2 * r + 1);
        for (std::uint32_t sum = 0; sum < _table.size(); ++sum)
            _table[sum] = static_cast<std::uint8_t>((sum + size / 2) / size);
    }
    std::uint8_t operator()(std::uint32_t sum) const { return _table[sum]; }

private:
    std::vector<std::uint8_t> _table;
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

// One box pass of radius r down every column, from src into dst (rows of rowValues values,
// stride apart); values beyond the top and bottom count as outside.
void boxColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t rowValues, int height, std::size_t stride,
                int r, std::uint8_t outside, std::vector<std::uint32_t>& sums, std::vector<std::uint8_t>& beyond) {
    const BoxDivider divide(r);
    beyond.assign(rowValues, outside);
    auto row = [&](int y) { return y < 0 || y >= height ? beyond.data() : src + static_cast<std::size_t>(y) * stride; };
    sums.assign(rowValues, 0);
    for (int j = -r; j <= r; ++j) {
        const std::uint8_t* in = row(j);
        for (std::size_t i = 0; i < rowValues; ++i) sums[i] += in[i];
    }
    std::uint32_t* sum = sums.data();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* entering = row(y + r + 1);
        const std::uint8_t* leaving = row(y - r);
        for (std::size_t i = 0; i < rowValues; ++i) {
            const std::uint32_t s = sum[i];
            out[i] = divide(s);
            sum[i] = s + entering[i] - leaving[i];
        }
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
    std::uint8_t* plane = data;
    std::uint8_t* spare = scratch;
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (rx > 0) boxRows<C>(plane, width, height, stride, rx, outside, line);
        if (ry > 0) {
            boxColumns(plane, spare, rowValues, height, stride, ry, outside, sums, line);
            std::swap(plane, spare);
        }
    }
    if (plane != data)
        for (int y = 0; y < height; ++y)
            std::memcpy(data + static_cast<std::size_t>(y) * stride, plane + static_cast<std::size_t>(y) * stride,
                        rowValues);
}

}  // namespace

int BlurFilter::radius(double size, double pixelScale) {
    if (!std::isfinite(size) || !std::isfinite(pixelScale)) return 0;
    return std::clamp(static_cast<int>(std::floor(size * pixelScale / 2)), 0, 255);
}

int BlurFilter::reach(int radius, int quality) { return radius * clampQuality(quality); }

double BlurFilter::reachOf(double blurX, double blurY, int quality) {
    double size = 0;
    for (double b : {blurX, blurY})
        if (std::isfinite(b)) size = std::max(size, b);
    return size / 2 * clampQuality(quality);
}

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
