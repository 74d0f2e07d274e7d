#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"

namespace qx {

// A soft coloured halo around the object's edges (or, inner, just inside them).
class GlowFilter : public BitmapFilter {
public:
    std::uint32_t color = 0xFF0000;  // 0xRRGGBB of the glow
    double alpha = 1;                // opacity of the glow, 0..1
    double blurX = 6;                // horizontal spread in units
    double blurY = 6;                // vertical spread in units
    double strength = 2;             // how strongly the glow's opacity is pushed up
    int quality = 1;                 // blur passes, 1 to 3
    bool inner = false;              // glow inside the edges instead of outside
    bool knockout = false;           // show the glow only, cut out by the object's shape

    // The filter with its defaults, or with the values given.
    GlowFilter() = default;
    GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY, double strength = 2, int quality = 1,
               bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
          knockout(knockout) {}

    // BitmapFilter.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    Outset outset(double pixelScale) const override;
    void apply(PixelBuffer& pixels, double pixelScale) const override;
    double reach() const override;
    bool addsUnderOnly() const override { return !inner && !knockout; }
};

}  // namespace qx
