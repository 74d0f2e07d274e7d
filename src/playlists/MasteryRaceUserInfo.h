#pragma once

#include "core/value/Value.h"

namespace qx {

// One player's statistics in a mastery race, read once from a race statistics object. A missing
// or non-numeric value reads as 0; fractions are cut.
class MasteryRaceUserInfo {
public:
    explicit MasteryRaceUserInfo(const Value& data);

    int averageScore() const { return _averageScore; }
    // The race games played ("roundCount").
    int nbRoundPlayed() const { return _nbRoundPlayed; }
    int highScore() const { return _highScore; }
    // The position in the race's ranking, 1 = first.
    int rank() const { return _rank; }

    // A number cut toward zero into the int range; 0 for anything else (shared with the race).
    static int intOf(const Value& value);

private:
    int _averageScore;
    int _nbRoundPlayed;
    int _highScore;
    int _rank;
};

}  // namespace qx
