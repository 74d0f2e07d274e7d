#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"

namespace qx {

// A blurred, coloured copy of the object's shape drawn below it (or, inner, inside its edges),
// offset by distance units at angle degrees (0 to the right, 90 down).
class DropShadowFilter : public BitmapFilter {
public:
    double distance = 4;         // offset of the shadow in units
    double angle = 45;           // direction of the offset in degrees
    std::uint32_t color = 0;     // 0xRRGGBB of the shadow
    double alpha = 1;            // opacity of the shadow, 0..1
    double blurX = 4;            // horizontal blur in units
    double blurY = 4;            // vertical blur in units
    double strength = 1;         // how strongly the shadow's opacity is pushed up (1: as blurred)
    int quality = 1;             // blur passes, 1 to 3
    bool inner = false;          // shadow inside the object's edges instead of outside
    bool knockout = false;       // show the shadow only, cut out by the object's shape
    bool hideObject = false;     // show the shadow only, the object left out

    // The filter with its defaults, or with the values given.
    DropShadowFilter() = default;
    DropShadowFilter(double distance, double angle, std::uint32_t color, double alpha, double blurX, double blurY,
                     double strength = 1, int quality = 1, bool inner = false, bool knockout = false,
                     bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength),
          quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}

    // BitmapFilter.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    Outset outset(double pixelScale) const override;
    void apply(PixelBuffer& pixels, double pixelScale) const override;
    double reach() const override;
    bool addsUnderOnly() const override { return !inner && !knockout && !hideObject; }

    // The shadow itself, shared with glows (a glow is a shadow without offset): a blurred copy of
    // the picture's opacity, offset by (dx, dy) units, in colour, under the picture or (inner)
    // on top of it within its edges.
    static void drawShadow(PixelBuffer& pixels, double pixelScale, double dx, double dy, std::uint32_t color,
                           double alpha, double blurX, double blurY, double strength, int quality, bool inner,
                           bool knockout, bool hideObject);
    // How far a shadow offset by (dx, dy) units with that blur reaches.
    static Outset shadowOutset(double pixelScale, double dx, double dy, double blurX, double blurY, int quality,
                               bool inner);
};

}  // namespace qx
