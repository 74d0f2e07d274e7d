#pragma once

#include <cstdint>

namespace qx {

// A player's mastery progress on one playlist: the level (0 to 5), the percent reached within
// the level and the XP still needed for the next one.
class MasteryItem {
public:
    MasteryItem() = default;
    MasteryItem(std::int32_t level, double completion, std::int32_t remainingValue, double increment = 0)
        : _level(level), _completion(completion), _remainingValue(remainingValue), _increment(increment) {}

    std::int32_t getLevel() const { return _level; }
    double getCompletion() const { return _completion; }
    std::int32_t getRemainingValue() const { return _remainingValue; }
    // The percent worth of one experience point within the level (rounded to 3 decimals).
    double getIncrement() const { return _increment; }
    // Adds one increment to the completion and takes one from the remaining XP (not below 0).
    void doIncrement() {
        _completion += _increment;
        if (_remainingValue > 0) --_remainingValue;
    }

private:
    std::int32_t _level = 0;
    double _completion = 0;
    std::int32_t _remainingValue = 0;
    double _increment = 0;
};

}  // namespace qx
