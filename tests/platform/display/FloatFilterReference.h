/*
 * Computes the expected pixels for the filter tests, overwriting the buffer it is given. blur()
 * splits the pixels into four byte planes, and shadow() builds a single plane from the shifted
 * alpha. Both send their planes through blurChannel(), which runs boxLine() over rows and then
 * columns. Box averages use rounded whole numbers; the mixing of shade and object is done in
 * double. Radii come from BlurFilter::radius, so an error there would not show as a difference.
 */
#pragma once

// The blur, glow and drop shadow as first written, channel by channel in floating point: the
// output the integer filters must stay close to. Kept verbatim apart from names; do not tune it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/BlurFilter.h"
#include "platform/display/PixelBuffer.h"

namespace qx::test::reference {

inline int clampQuality(int q) { return std::clamp(q, 1, 3); }

inline void boxLine(std::uint8_t* line, int n, int step, int r, std::uint32_t outside,
                    std::vector<std::uint32_t>& scratch) {
    if (r <= 0 || n <= 0) return;
    scratch.resize(static_cast<std::size_t>(n));
    // The window still needs old values behind i after they have been overwritten, so it reads
    // from a copy.
    for (int i = 0; i < n; ++i) scratch[static_cast<std::size_t>(i)] = line[static_cast<long>(i) * step];
    const std::uint32_t size = static_cast<std::uint32_t>(2 * r + 1);
    auto at = [&](int i) -> std::uint32_t { return i < 0 || i >= n ? outside : scratch[static_cast<std::size_t>(i)]; };
    std::uint32_t sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        // Adding size / 2 rounds to nearest: a sum of 92 over 3 gives 31. A mean of bytes fits a
        // byte.
        line[static_cast<long>(i) * step] = static_cast<std::uint8_t>((sum + size / 2) / size);
        sum += at(i + r + 1);
        // The value leaving is still part of the sum, so the unsigned sum cannot drop below zero.
        sum -= at(i - r);
    }
}

inline void blurChannel(std::vector<std::uint8_t>& values, int width, int height, int radiusX, int radiusY,
                        int quality, std::uint8_t outside = 0) {
    std::vector<std::uint32_t> scratch;
    // Each pass blurs the result of the one before, so more passes give a softer and wider edge.
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < height; ++y)
                boxLine(values.data() + static_cast<long>(y) * width, width, 1, radiusX, outside, scratch);
        if (radiusY > 0)
            for (int x = 0; x < width; ++x) boxLine(values.data() + x, height, width, radiusY, outside, scratch);
    }
}

inline void blur(PixelBuffer& px, double pixelScale, double blurX, double blurY, int quality) {
    if (px.isEmpty()) return;
    const int rx = BlurFilter::radius(blurX, pixelScale), ry = BlurFilter::radius(blurY, pixelScale);
    if (rx <= 0 && ry <= 0) return;
    const std::size_t n = static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height);
    std::vector<std::uint8_t> ch[4];
    for (auto& c : ch) c.resize(n);
    for (int y = 0; y < px.height; ++y) {
        const std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * px.width + x;
            // Plane 0 takes the lowest byte, blue, and plane 3 alpha: 0x80402010 splits into 0x10,
            // 0x20, 0x40, 0x80.
            for (int k = 0; k < 4; ++k) ch[k][i] = static_cast<std::uint8_t>(row[x] >> (8 * k));
        }
    }
    for (auto& c : ch) blurChannel(c, px.width, px.height, rx, ry, quality);
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * px.width + x;
            const std::uint32_t a = ch[3][i];
            // Premultiplied colours may not exceed alpha; the cap holds this even if an incoming
            // pixel breaks it.
            const std::uint32_t r = std::min<std::uint32_t>(ch[2][i], a), g = std::min<std::uint32_t>(ch[1][i], a),
                                b = std::min<std::uint32_t>(ch[0][i], a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

inline int offsetPixels(double units, double pixelScale) {
    const double v = units * pixelScale;
    // Clamping first keeps the rounded value within int. Infinity and NaN give no offset at all,
    // not the largest one.
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -4096.0, 4096.0))) : 0;
}

inline void shadow(PixelBuffer& px, double pixelScale, double dx, double dy, std::uint32_t color, double alpha,
                   double blurX, double blurY, double strength, int quality, bool inner, bool knockout,
                   bool hideObject) {
    if (px.isEmpty()) return;
    const int w = px.width, h = px.height;
    const int ox = offsetPixels(dx, pixelScale), oy = offsetPixels(dy, pixelScale);
    auto srcAlpha = [&](int x, int y) -> std::uint32_t {
        // Beyond the picture counts as transparent, which matches the outside value passed to
        // blurChannel below.
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return px.row(y)[x] >> 24;
    };
    std::vector<std::uint8_t> shade(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reading at x - ox moves the shade by +ox. An inner shade starts from the inverse of
            // alpha, so it creeps in from the object's edges. This loop must finish before pixels
            // are overwritten, as it reads their alpha.
            const std::uint32_t a = srcAlpha(x - ox, y - oy);
            shade[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(inner ? 255 - a : a);
        }
    blurChannel(shade, w, h, BlurFilter::radius(blurX, pixelScale), BlurFilter::radius(blurY, pixelScale), quality,
                inner ? 255 : 0);

    const double k = (std::isfinite(strength) ? std::max(0.0, strength) : 1.0) *
                     (std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
    const double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t src = row[x];
            const double sa = src >> 24;
            // Strength can push the shade past full: 200 with k = 1.6 gives 320, cut to 255.
            double s = std::min(255.0, shade[static_cast<std::size_t>(y) * w + x] * k);
            if (inner) s = s * sa / 255.0;
            // In byte order, blue first, so that index c matches the shift 8 * c below.
            const double sh[4] = {cb * s / 255.0, cg * s / 255.0, cr * s / 255.0, s};
            double out[4];
            for (int c = 0; c < 4; ++c) {
                const double sc = (src >> (8 * c)) & 0xFF;
                // Knockout is tested first, so hideObject has no effect together with it.
                if (knockout) {
                    out[c] = inner ? sh[c] : sh[c] * (1 - sa / 255.0);
                } else if (hideObject) {
                    out[c] = sh[c];
                } else if (inner) {
                    // Shade lies over the object and alpha stays: colour 200 under black shade of
                    // 51 becomes 160.
                    out[c] = c == 3 ? sa : sh[c] + sc * (1 - s / 255.0);
                } else {
                    // Shade lies behind the object: alpha 51 over shade 100 gives 51 + 100 * 0.8 =
                    // 131.
                    out[c] = sc + sh[c] * (1 - sa / 255.0);
                }
            }
            std::uint32_t p = 0;
            const double a = std::clamp(out[3], 0.0, 255.0);
            for (int c = 0; c < 4; ++c) {
                // Colours are capped by alpha before both are rounded, so no colour can round to
                // more than alpha.
                const double v = std::clamp(out[c], 0.0, c == 3 ? 255.0 : a);
                p |= static_cast<std::uint32_t>(std::lround(v)) << (8 * c);
            }
            row[x] = p;
        }
    }
}

}  // namespace qx::test::reference
