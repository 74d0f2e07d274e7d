/*
 * Computes points and XP bonuses from answer times and ranks, as pure functions of their
 * arguments.
 */
#include "party/logic/ScoreController.h"

#include <algorithm>
#include <cmath>

namespace qx {

int ScoreController::getScoreForTime(double time, bool withDoubleDown) {
    int points = startScore;
    if (time > gracePeriod) {
        // Only full steps cost points: 1250 ms is 7 steps past the grace period, so 93 points. The
        // minimum of 50 is reached at 5500 ms.
        const double steps = std::trunc((time - gracePeriod) / interval);
        points = static_cast<int>(std::max<double>(minScore, startScore - steps * pointsPerInterval));
    }
    // The fraction is dropped: at 3000 ms, 75 points become 112.
    if (withDoubleDown && time <= speedsterWindow) points = static_cast<int>(std::trunc(points * speedsterFactor));
    return points;
}

int ScoreController::getPartyPoints(int rank) {
    static constexpr int POINTS[] = {1000, 500, 300, 200, 100};
    return rank >= 1 && rank <= 5 ? POINTS[rank - 1] : 0;
}

int ScoreController::getXPBonus(int rank, bool hasBoost) {
    static constexpr int BONUS[] = {25, 20, 15, 10, 10};
    const int bonus = rank >= 1 && rank <= 5 ? BONUS[rank - 1] : 0;
    return hasBoost ? bonus * 2 : bonus;
}

}  // namespace qx
