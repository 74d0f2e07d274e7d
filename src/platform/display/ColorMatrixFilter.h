#pragma once

#include <array>

#include "platform/display/BitmapFilter.h"

namespace qx {

// Recolours every pixel with a 4 x 5 matrix over (red, green, blue, alpha, 1): row i gives
// output channel i (red, green, blue, alpha) from the four input channels (0..255, not
// premultiplied) and an offset in 0..255 units. Greyscale, sepia and saturation are all such
// matrices.
class ColorMatrixFilter : public BitmapFilter {
public:
    std::array<double, 20> matrix{1, 0, 0, 0, 0,  //
                                  0, 1, 0, 0, 0,  //
                                  0, 0, 1, 0, 0,  //
                                  0, 0, 0, 1, 0};  // row by row

    // The filter with its defaults, or with the values given.
    ColorMatrixFilter() = default;
    explicit ColorMatrixFilter(const std::array<double, 20>& m) : matrix(m) {}

    // BitmapFilter.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }
    Outset outset(double) const override { return {}; }
    void apply(PixelBuffer& pixels, double pixelScale) const override;
    double reach() const override { return 0; }
};

}  // namespace qx
