#pragma once

namespace qx {

// The scoring rules of party rounds.
class ScoreController {
public:
    ScoreController() = delete;

    // Points of a right answer given within the grace period.
    static constexpr int startScore = 100;
    // The fewest points a right answer scores.
    static constexpr int minScore = 50;
    // Milliseconds before the points start to fall.
    static constexpr int gracePeriod = 500;
    // Milliseconds per step of the fall.
    static constexpr int interval = 100;
    // Points lost per step.
    static constexpr int pointsPerInterval = 1;
    // The speedster boost raises answers within this many milliseconds by its factor.
    static constexpr int speedsterWindow = 3000;
    static constexpr double speedsterFactor = 1.5;

    // The points of an answer given after time milliseconds, with or without the speedster.
    static int getScoreForTime(double time, bool withDoubleDown = false);
    // The placing points of a round rank: 1000, 500, 300, 200 and 100 for ranks 1 to 5, else 0.
    static int getPartyPoints(int rank);
    // The round's XP bonus: 25, 20, 15, 10 and 10 for ranks 1 to 5, else 0; doubled by the XP boost.
    static int getXPBonus(int rank, bool hasBoost);
};

}  // namespace qx
