#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/BitmapFilter.h"

namespace qx {

// Softens a picture: a box blur of blurX by blurY units, run quality times (1 to 3; more
// passes come closer to a Gaussian).
class BlurFilter : public BitmapFilter {
public:
    double blurX = 4;  // width of the box in units
    double blurY = 4;  // height of the box in units
    int quality = 1;   // number of passes

    // The filter with its defaults, or with the values given.
    BlurFilter() = default;
    BlurFilter(double blurX, double blurY, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}

    // BitmapFilter.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    Outset outset(double pixelScale) const override;
    void apply(PixelBuffer& pixels, double pixelScale) const override;
    double reach() const override { return reachOf(blurX, blurY, quality); }

    // How far, in units, passes of a blur of that size reach (see BitmapFilter::reach).
    static double reachOf(double blurX, double blurY, int quality);
    // The box half-widths, in pixels, of a blur of size units at pixelScale.
    static int radius(double size, double pixelScale);
    // How far passes of a blur of that radius reach.
    static int reach(int radius, int quality);
    // Blurs one channel of width x height values in place; values beyond the edges count as
    // outside.
    static void blurChannel(std::vector<std::uint8_t>& values, int width, int height, int radiusX, int radiusY,
                            int quality, std::uint8_t outside = 0);
};

}  // namespace qx
