/*
 * Draws drop and inner shadows straight into a picture of premultiplied pixels. The picture's
 * opacity is copied, shifted by the offset, into a separate one-byte-per-pixel plane, blurred,
 * turned into shadow pixels through two lookup tables, and then merged with the picture row by
 * row. The methods that tell callers how far a shadow spreads use the same offset and blur figures
 * as the drawing, so they must change together.
 */
#include "platform/display/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/BlurFilter.h"

namespace qx {

namespace {
// Units to whole pixels, e.g. 2.5 units at scale 1.5 is 3.75, so 4. The clamp keeps the rounded
// value within int, and a non-finite product means no offset.
int offsetPixels(double units, double pixelScale) {
    const double v = units * pixelScale;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -4096.0, 4096.0))) : 0;
}
double angleRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// v / 255, rounded, for v up to 255 * 255.
std::uint32_t div255(std::uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Every channel of a premultiplied pixel scaled by f / 255, rounded.
std::uint32_t scalePixel(std::uint32_t p, std::uint32_t f) {
    // Two channels are scaled at once, each in its own 16-bit lane. The largest product plus
    // rounding, 255 * 255 + 128 = 65153, still fits, so nothing carries into the neighbour.
    std::uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return ag | rb;
}
}  // namespace

BitmapFilter::Outset DropShadowFilter::shadowOutset(double pixelScale, double dx, double dy, double blurX,
                                                    double blurY, int quality, bool inner) {
    // An inner shadow is limited to the object's own opacity, so it needs no extra room.
    if (inner) return {};
    const int rx = BlurFilter::reach(BlurFilter::radius(blurX, pixelScale), quality);
    const int ry = BlurFilter::reach(BlurFilter::radius(blurY, pixelScale), quality);
    const int ox = offsetPixels(dx, pixelScale), oy = offsetPixels(dy, pixelScale);
    // The offset widens only the side it points to: with a blur reach of 6 both ways and an offset
    // of (4, -3), left is 6, top 9, right 10 and bottom 6.
    return {rx + std::max(0, -ox), ry + std::max(0, -oy), rx + std::max(0, ox), ry + std::max(0, oy)};
}

BitmapFilter::Outset DropShadowFilter::outset(double pixelScale) const {
    const double a = angleRadians(angle);
    return shadowOutset(pixelScale, distance * std::cos(a), distance * std::sin(a), blurX, blurY, quality, inner);
}

double DropShadowFilter::reach() const {
    // The whole distance counts whatever the angle, so the result holds for every direction. Inner
    // shadows count too: they add no room but still depend on surrounding pixels.
    const double offset = std::isfinite(distance) ? std::abs(distance) : 0;
    return BlurFilter::reachOf(blurX, blurY, quality) + offset;
}

void DropShadowFilter::apply(PixelBuffer& pixels, double pixelScale) const {
    const double a = angleRadians(angle);
    drawShadow(pixels, pixelScale, distance * std::cos(a), distance * std::sin(a), color, alpha, blurX, blurY, strength,
               quality, inner, knockout, hideObject);
}

namespace {

enum class Compose { Under, Inner, InnerKnockout, OuterKnockout, ShadowOnly };

// Puts each pixel's shadow (by its blurred opacity) with the picture, as mode says.
template <Compose mode>
void compose(PixelBuffer& px, const std::vector<std::uint8_t>& shade, const std::uint8_t* strengthened,
             const std::uint32_t* shadowPixel) {
    const int w = px.width;
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        const std::uint8_t* shadeRow = shade.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t src = row[x], sa = src >> 24;
            std::uint32_t s = strengthened[shadeRow[x]];
            if constexpr (mode == Compose::Under) {
                // The shadow under the object: no channel can pass 255 or its alpha.
                if (s != 0 && sa != 255) row[x] = src + scalePixel(shadowPixel[s], 255 - sa);
            } else if constexpr (mode == Compose::OuterKnockout) {
                // The object's colour is dropped, and the shadow shows only as far as the object
                // is transparent: nothing remains where sa is 255.
                row[x] = scalePixel(shadowPixel[s], 255 - sa);
            } else if constexpr (mode == Compose::ShadowOnly) {
                row[x] = shadowPixel[s];
            } else {
                // Limits the shadow to the object's opacity: s 200 on a pixel with sa 128 becomes
                // 100.
                s = div255(s * sa);
                const std::uint32_t shadow = shadowPixel[s];
                if constexpr (mode == Compose::InnerKnockout) {
                    row[x] = shadow;
                } else {
                    // The shadow over the object's colour, within its opacity.
                    if (s == 0) continue;
                    const std::uint32_t under = scalePixel(src, 255 - s);
                    // The object's alpha is kept, and each colour is capped at it, as
                    // premultiplied pixels require. With white on white, sa 128 and s 128, the sum
                    // 128 + 64 = 192 is cut to 128.
                    std::uint32_t p = sa << 24;
                    for (int shift = 0; shift < 24; shift += 8)
                        p |= std::min(sa, ((shadow >> shift) & 0xFF) + ((under >> shift) & 0xFF)) << shift;
                    row[x] = p;
                }
            }
        }
    }
}

}  // namespace

void DropShadowFilter::drawShadow(PixelBuffer& px, double pixelScale, double dx, double dy, std::uint32_t color,
                                  double alpha, double blurX, double blurY, double strength, int quality, bool inner,
                                  bool knockout, bool hideObject) {
    if (px.isEmpty()) return;
    const int w = px.width, h = px.height;
    const int ox = offsetPixels(dx, pixelScale), oy = offsetPixels(dy, pixelScale);
    // The picture's opacity moved by the offset (inverted inside for an inner shadow), blurred.
    const std::uint8_t flip = inner ? 255 : 0;
    // Places the shifted picture doesn't reach keep this value, so they count as transparent: 0,
    // or 255 when inverted.
    std::vector<std::uint8_t> shade(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), flip);
    // Only columns with a source pixel are copied: for a width of 10, an offset of 3 fills 3 to 9,
    // -3 fills 0 to 6, and 20 fills none.
    const int x0 = std::clamp(ox, 0, w), x1 = std::clamp(w + ox, 0, w);
    for (int y = std::clamp(oy, 0, h); y < std::clamp(h + oy, 0, h); ++y) {
        // Moved back by ox so that src[x] reads the source column x - ox; the loop bounds keep
        // both row and column inside the picture.
        const std::uint32_t* src = px.row(y - oy) - ox;
        std::uint8_t* out = shade.data() + static_cast<std::size_t>(y) * w;
        for (int x = x0; x < x1; ++x) out[x] = static_cast<std::uint8_t>((src[x] >> 24) ^ flip);
    }
    BlurFilter::blurChannel(shade, w, h, BlurFilter::radius(blurX, pixelScale), BlurFilter::radius(blurY, pixelScale),
                            quality, flip);

    // The shadow's opacity for each blurred value, and its premultiplied pixel for each opacity.
    const double k = (std::isfinite(strength) ? std::max(0.0, strength) : 1.0) *
                     (std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
    std::uint8_t strengthened[256];
    std::uint32_t shadowPixel[256];
    for (int v = 0; v < 256; ++v) {
        // Strength above 1 hardens the blurred edge: with k = 2, 100 becomes 200 and everything
        // from 128 up becomes 255.
        strengthened[v] = static_cast<std::uint8_t>(std::lround(std::min(255.0, v * k)));
        const auto s = static_cast<std::uint32_t>(v);
        // Only the low 24 bits of color are used, since opacity comes from s. For color 0xFF8000
        // and s 128 the channels are 128, 64 and 0, none above the alpha.
        shadowPixel[v] = s << 24 | div255(((color >> 16) & 0xFF) * s) << 16 | div255(((color >> 8) & 0xFF) * s) << 8 |
                         div255((color & 0xFF) * s);
    }
    // The mode is picked once here, so the pixel loops don't test the flags. Knockout is tested
    // first and therefore wins over hideObject.
    if (knockout && inner) compose<Compose::InnerKnockout>(px, shade, strengthened, shadowPixel);
    else if (knockout) compose<Compose::OuterKnockout>(px, shade, strengthened, shadowPixel);
    else if (hideObject) compose<Compose::ShadowOnly>(px, shade, strengthened, shadowPixel);
    else if (inner) compose<Compose::Inner>(px, shade, strengthened, shadowPixel);
    else compose<Compose::Under>(px, shade, strengthened, shadowPixel);
}

}  // namespace qx
