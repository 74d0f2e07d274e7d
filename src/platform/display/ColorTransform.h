#pragma once

#include <cstdint>

namespace qx {

// A change of colour applied to everything an object draws: each channel becomes
// channel × multiplier + offset (offsets in 0..255 units), clamped to 0..255.
struct ColorTransform {
    double redMultiplier = 1;    // scales the red channel
    double greenMultiplier = 1;  // scales the green channel
    double blueMultiplier = 1;   // scales the blue channel
    double alphaMultiplier = 1;  // scales the opacity
    double redOffset = 0;        // added to the red channel
    double greenOffset = 0;      // added to the green channel
    double blueOffset = 0;       // added to the blue channel
    double alphaOffset = 0;      // added to the opacity

    // A tint: each channel moves by amount (0..1, clamped) from its own value to the colour's.
    static ColorTransform tint(std::uint32_t rgb, double amount);

    // True when nothing changes.
    bool isIdentity() const;
    // True when only the opacity is scaled (the red, green and blue channels and every offset
    // are untouched).
    bool isAlphaOnly() const;
    // The colour part alone: this transform with the opacity left unscaled.
    ColorTransform withoutAlphaMultiplier() const;
    // The transform that applies inner first, then this one.
    ColorTransform concat(const ColorTransform& inner) const;
    // A colour (0xAARRGGBB, not premultiplied) after the transform.
    std::uint32_t apply(std::uint32_t argb) const;

    // The colour that the offsets give when every multiplier of red, green and blue is 0.
    std::uint32_t color() const;
    // Makes everything drawn take one colour (0xRRGGBB), keeping the opacity.
    void setColor(std::uint32_t rgb);

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace qx
