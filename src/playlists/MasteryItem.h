#pragma once

#include <cstdint>

namespace qx {

// A player's mastery progress on one playlist: the level (0 to 5), the percent reached within
// the level and the XP still needed for the next one. The quiz screen advances one point by
// point to see when a level is reached.
class MasteryItem {
public:
    MasteryItem() = default;
    // The increment is kept rounded half up to three decimals (toward zero below 0).
    MasteryItem(std::int32_t level, double completion, std::int32_t remainingValue, double increment = 0);

    std::int32_t getLevel() const { return _level; }
    double getCompletion() const { return _completion; }
    std::int32_t getRemainingValue() const { return _remainingValue; }
    // The percent worth of one experience point within the level.
    double getIncrement() const { return _increment; }
    // One point more: the increment goes onto the completion (logged) and the remaining XP
    // drops by one, except that 0 stays 0.
    void doIncrement();
    // A copy made through the constructor (the increment is rounded once more).
    MasteryItem clone() const { return MasteryItem(_level, _completion, _remainingValue, _increment); }

private:
    std::int32_t _level = 0;
    double _completion = 0;
    std::int32_t _remainingValue = 0;
    double _increment = 0;
};

}  // namespace qx
