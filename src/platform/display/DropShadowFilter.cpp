#include "platform/display/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/BlurFilter.h"

namespace qx {

namespace {
int offsetPixels(double units, double pixelScale) {
    const double v = units * pixelScale;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -4096.0, 4096.0))) : 0;
}
double angleRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

BitmapFilter::Outset DropShadowFilter::shadowOutset(double pixelScale, double dx, double dy, double blurX,
                                                    double blurY, int quality, bool inner) {
    if (inner) return {};
    const int rx = BlurFilter::reach(BlurFilter::radius(blurX, pixelScale), quality);
    const int ry = BlurFilter::reach(BlurFilter::radius(blurY, pixelScale), quality);
    const int ox = offsetPixels(dx, pixelScale), oy = offsetPixels(dy, pixelScale);
    return {rx + std::max(0, -ox), ry + std::max(0, -oy), rx + std::max(0, ox), ry + std::max(0, oy)};
}

BitmapFilter::Outset DropShadowFilter::outset(double pixelScale) const {
    const double a = angleRadians(angle);
    return shadowOutset(pixelScale, distance * std::cos(a), distance * std::sin(a), blurX, blurY, quality, inner);
}

void DropShadowFilter::apply(PixelBuffer& pixels, double pixelScale) const {
    const double a = angleRadians(angle);
    drawShadow(pixels, pixelScale, distance * std::cos(a), distance * std::sin(a), color, alpha, blurX, blurY, strength,
               quality, inner, knockout, hideObject);
}

void DropShadowFilter::drawShadow(PixelBuffer& px, double pixelScale, double dx, double dy, std::uint32_t color,
                                  double alpha, double blurX, double blurY, double strength, int quality, bool inner,
                                  bool knockout, bool hideObject) {
    if (px.isEmpty()) return;
    const int w = px.width, h = px.height;
    const int ox = offsetPixels(dx, pixelScale), oy = offsetPixels(dy, pixelScale);
    auto srcAlpha = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return px.row(y)[x] >> 24;
    };
    std::vector<std::uint8_t> shade(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = srcAlpha(x - ox, y - oy);
            shade[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(inner ? 255 - a : a);
        }
    BlurFilter::blurChannel(shade, w, h, BlurFilter::radius(blurX, pixelScale), BlurFilter::radius(blurY, pixelScale),
                            quality, inner ? 255 : 0);

    const double k = (std::isfinite(strength) ? std::max(0.0, strength) : 1.0) *
                     (std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
    const double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t src = row[x];
            const double sa = src >> 24;
            double s = std::min(255.0, shade[static_cast<std::size_t>(y) * w + x] * k);
            if (inner) s = s * sa / 255.0;
            const double shadow[4] = {cb * s / 255.0, cg * s / 255.0, cr * s / 255.0, s};
            double out[4];
            for (int c = 0; c < 4; ++c) {
                const double sc = (src >> (8 * c)) & 0xFF;
                if (knockout) {
                    out[c] = inner ? shadow[c] : shadow[c] * (1 - sa / 255.0);
                } else if (hideObject) {
                    out[c] = shadow[c];
                } else if (inner) {
                    out[c] = c == 3 ? sa : shadow[c] + sc * (1 - s / 255.0);
                } else {
                    out[c] = sc + shadow[c] * (1 - sa / 255.0);
                }
            }
            std::uint32_t p = 0;
            const double a = std::clamp(out[3], 0.0, 255.0);
            for (int c = 0; c < 4; ++c) {
                const double v = std::clamp(out[c], 0.0, c == 3 ? 255.0 : a);
                p |= static_cast<std::uint32_t>(std::lround(v)) << (8 * c);
            }
            row[x] = p;
        }
    }
}

}  // namespace qx
