#pragma once

#include <string>
#include <string_view>

#include "platform/tween/Ease.h"

namespace qx {

// The app-wide registry of named eases. It starts with the standard curves: "linear" and
// "quad", "cubic", "quart", "quint", "strong" (the same as quint), "sine", "expo", "circ",
// "back", "elastic" and "bounce", each with "In", "Out" and "InOut" ("quadOut").
class EaseRegistry {
public:
    // Registers fn under name, replacing a curve registered earlier under it.
    static void add(const std::string& name, EaseFunction fn);
    // The curve registered under name; empty when there is none.
    static EaseFunction find(std::string_view name);
    // Whether a curve is registered under name.
    static bool contains(std::string_view name);
    // Sets the ease of tweens that name none (initially "quadOut").
    static void setDefaultEase(const Ease& ease);
    // The ease of tweens that name none.
    static EaseFunction defaultEase();
    // Back to the standard curves and the initial default (tests).
    static void reset();
};

}  // namespace qx
