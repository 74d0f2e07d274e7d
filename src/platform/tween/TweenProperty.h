#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qx {

// One property of a tween and its value: any numeric property of the target ("x", "alpha",
// "frame", "redOffset", ...), or one of the kinds the tween expands itself:
// - "tint" (a colour 0xRRGGBB) with "tintAmount" (0 to 1, default 1): the colour-transform
//   multipliers and offsets of red, green and blue, interpolated per channel;
// - "autoAlpha": "alpha", with "visible" set to 0 at alpha 0 and to 1 above.
struct TweenProperty {
    // A name and any number as its value.
    template <class T>
        requires std::is_arithmetic_v<T>
    TweenProperty(std::string name, T value) : name(std::move(name)), value(static_cast<double>(value)) {}

    // The property name.
    std::string name;
    // The value to move to (or from).
    double value;
};

// The properties of one tween, e.g. {{"x", 100}, {"alpha", 0}}.
using TweenProperties = std::vector<TweenProperty>;

}  // namespace qx
