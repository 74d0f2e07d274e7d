/*
 * Translates blend modes to names and back through one table searched from the front, so both
 * directions agree as long as each mode and name stands there once.
 */
#include "platform/display/BlendMode.h"

#include <array>
#include <utility>

namespace qx {

namespace {
constexpr std::array<std::pair<BlendMode, std::string_view>, 12> kNames{{
    {BlendMode::Normal, "normal"},
    {BlendMode::Layer, "layer"},
    {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"},
    {BlendMode::Lighten, "lighten"},
    {BlendMode::Darken, "darken"},
    {BlendMode::Difference, "difference"},
    {BlendMode::Add, "add"},
    {BlendMode::Overlay, "overlay"},
    {BlendMode::HardLight, "hardlight"},
    {BlendMode::Alpha, "alpha"},
    {BlendMode::Erase, "erase"},
}};
}  // namespace

std::optional<BlendMode> blendModeFromName(std::string_view name) {
    for (const auto& [mode, text] : kNames)
        if (text == name) return mode;
    // Names must match exactly, case included: "hardlight" is found, "HardLight" is not.
    return std::nullopt;
}

std::string_view blendModeName(BlendMode mode) {
    for (const auto& [m, text] : kNames)
        if (m == mode) return text;
    // Reached for a value without a row in the table.
    return "normal";
}

}  // namespace qx
