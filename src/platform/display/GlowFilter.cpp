/*
 * Draws a glow as a shadow with zero offset, leaving the work to the shadow and blur code; the
 * final false passed to drawShadow() means hideObject is off, so knockout decides alone.
 */
#include "platform/display/GlowFilter.h"

#include "platform/display/BlurFilter.h"
#include "platform/display/DropShadowFilter.h"

namespace qx {

BitmapFilter::Outset GlowFilter::outset(double pixelScale) const {
    return DropShadowFilter::shadowOutset(pixelScale, 0, 0, blurX, blurY, quality, inner);
}

void GlowFilter::apply(PixelBuffer& pixels, double pixelScale) const {
    DropShadowFilter::drawShadow(pixels, pixelScale, 0, 0, color, alpha, blurX, blurY, strength, quality, inner,
                                 knockout, false);
}

double GlowFilter::reach() const { return BlurFilter::reachOf(blurX, blurY, quality); }

}  // namespace qx
