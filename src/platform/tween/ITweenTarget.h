#pragma once

#include <string_view>

namespace qx {

// An object whose numeric properties tweens read and write by name ("x", "alpha", "frame", ...).
// Tweens hold their target weakly: a target that is gone stops its tweens.
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    // Reads a property; false when the target has no property of that name.
    virtual bool getTweenProperty(std::string_view name, double& value) const = 0;
    // Writes a property; false when the target has no property of that name.
    virtual bool setTweenProperty(std::string_view name, double value) = 0;
};

}  // namespace qx
