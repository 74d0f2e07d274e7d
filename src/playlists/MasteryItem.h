#pragma once

#include <cstdint>

namespace qx {

// A player's mastery progress on one playlist: the level (0 to 5), the percent reached within
// the level and the XP still needed for the next one.
class MasteryItem {
public:
    MasteryItem() = default;
    MasteryItem(std::int32_t level, double completion, std::int32_t remainingValue)
        : _level(level), _completion(completion), _remainingValue(remainingValue) {}

    std::int32_t getLevel() const { return _level; }
    double getCompletion() const { return _completion; }
    std::int32_t getRemainingValue() const { return _remainingValue; }

private:
    std::int32_t _level = 0;
    double _completion = 0;
    std::int32_t _remainingValue = 0;
};

}  // namespace qx
