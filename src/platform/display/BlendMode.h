#pragma once

#include <optional>
#include <string_view>

namespace qx {

// How an object's pixels combine with what lies below it. Every mode other than Normal draws
// the object (with its children) into a layer of its own first; Layer does only that, so that
// a group fades as one picture. Alpha and Erase act on the layer of the parent and count as
// Normal outside one.
enum class BlendMode { Normal, Layer, Multiply, Screen, Lighten, Darken, Difference, Add, Overlay, HardLight, Alpha, Erase };

// The mode of a name as art files write it ("normal", "layer", "multiply", ...); none for an
// unknown name.
std::optional<BlendMode> blendModeFromName(std::string_view name);
// The name of a mode.
std::string_view blendModeName(BlendMode mode);

}  // namespace qx
