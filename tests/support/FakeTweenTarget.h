/*
 * Stores tween properties as doubles in a map that the constructor fills and the setter never
 * extends, so its keys decide which names exist. A successful write also goes into a list, which
 * shows order and repeats.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/ITweenTarget.h"

namespace qx::test {

// A tween target with the display properties at their usual start values; it records every
// write, and refuses names it does not have.
class FakeTweenTarget : public ITweenTarget {
public:
    ~FakeTweenTarget() override;
    FakeTweenTarget() {
        for (const char* n : {"x", "y", "z", "rotation", "rotationX", "rotationY", "width", "height", "frame",
                              "redOffset", "greenOffset", "blueOffset", "alphaOffset"}) {
            values[n] = 0;
        }
        // Scales and multipliers start at 1, which leaves a target unchanged; visible is a number
        // too.
        for (const char* n : {"scaleX", "scaleY", "alpha", "visible", "redMultiplier", "greenMultiplier",
                              "blueMultiplier", "alphaMultiplier"}) {
            values[n] = 1;
        }
    }

    bool getTweenProperty(std::string_view name, double& value) const override {
        auto it = values.find(std::string(name));
        // An unknown name leaves the caller's value untouched.
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        auto it = values.find(std::string(name));
        // Returns before storing, so a refused name reaches neither values nor writes.
        if (it == values.end()) return false;
        it->second = value;
        writes.emplace_back(name);
        return true;
    }

    // Throws std::out_of_range for an unknown name.
    double operator[](const std::string& name) const { return values.at(name); }

    std::map<std::string, double> values;
    std::vector<std::string> writes;
};

}  // namespace qx::test
