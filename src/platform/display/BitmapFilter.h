#pragma once

#include <memory>

#include "platform/display/PixelBuffer.h"

namespace qx {

// A pixel effect drawn on an object's picture (glow, drop shadow, blur, colour matrix). An
// object keeps copies of the filters it is given: change one by setting the list again.
class BitmapFilter {
public:
    // How many pixels the effect reaches beyond each side of the object's picture.
    struct Outset {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    virtual ~BitmapFilter() = default;
    // A copy of this filter.
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // How far the effect reaches when drawn at pixelScale device pixels per unit.
    virtual Outset outset(double pixelScale) const = 0;
    // Applies the effect in place to a picture drawn at pixelScale device pixels per unit (sizes
    // and distances of the filter are in units).
    virtual void apply(PixelBuffer& pixels, double pixelScale) const = 0;
    // How far, in units, the effect reaches around a pixel at most, reading or drawing, whatever
    // the pixel scale (a pixel of rounding aside). The renderer uses it to tell what a change
    // can touch.
    virtual double reach() const = 0;
    // True when the effect only adds colour under the picture, worked out from its opacity
    // alone (outer glows and drop shadows): where the opacity stays the same, a change of colour
    // shows through it unchanged.
    virtual bool addsUnderOnly() const { return false; }
};

using BitmapFilterPtr = std::shared_ptr<BitmapFilter>;

}  // namespace qx
