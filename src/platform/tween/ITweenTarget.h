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
    // The point that scale and rotation about the centre keep in place, in the target's own
    // coordinates; false when it has none (then those kinds are not tweened).
    virtual bool getTweenPivot(double& x, double& y) const {
        (void)x, (void)y;
        return false;
    }
    // The value that a text stands for in a property ("frameLabel": the label's frame number);
    // false when the target does not know it.
    virtual bool resolveTweenLabel(std::string_view name, std::string_view label, double& value) const {
        (void)name, (void)label, (void)value;
        return false;
    }
};

}  // namespace qx
