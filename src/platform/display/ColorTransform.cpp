#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {
std::uint32_t channel(double value) { return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)); }
}  // namespace

ColorTransform ColorTransform::tint(std::uint32_t rgb, double amount) {
    const double k = std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0;
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - k;
    t.redOffset = ((rgb >> 16) & 0xFF) * k;
    t.greenOffset = ((rgb >> 8) & 0xFF) * k;
    t.blueOffset = (rgb & 0xFF) * k;
    return t;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform(); }

bool ColorTransform::isAlphaOnly() const {
    ColorTransform t = *this;
    t.alphaMultiplier = 1;
    return t.isIdentity();
}

ColorTransform ColorTransform::withoutAlphaMultiplier() const {
    ColorTransform t = *this;
    t.alphaMultiplier = 1;
    return t;
}

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    ColorTransform r;
    r.redMultiplier = in.redMultiplier * redMultiplier;
    r.greenMultiplier = in.greenMultiplier * greenMultiplier;
    r.blueMultiplier = in.blueMultiplier * blueMultiplier;
    r.alphaMultiplier = in.alphaMultiplier * alphaMultiplier;
    r.redOffset = in.redOffset * redMultiplier + redOffset;
    r.greenOffset = in.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = in.blueOffset * blueMultiplier + blueOffset;
    r.alphaOffset = in.alphaOffset * alphaMultiplier + alphaOffset;
    return r;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    const std::uint32_t a = channel(((argb >> 24) & 0xFF) * alphaMultiplier + alphaOffset);
    const std::uint32_t r = channel(((argb >> 16) & 0xFF) * redMultiplier + redOffset);
    const std::uint32_t g = channel(((argb >> 8) & 0xFF) * greenMultiplier + greenOffset);
    const std::uint32_t b = channel((argb & 0xFF) * blueMultiplier + blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t ColorTransform::color() const {
    return (channel(redOffset) << 16) | (channel(greenOffset) << 8) | channel(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

}  // namespace qx
