#include "party/logic/ScoreController.h"

#include <algorithm>
#include <cmath>

namespace qx {

int ScoreController::getScoreForTime(double time, bool withDoubleDown) {
    int points = startScore;
    if (time > gracePeriod) {
        const double steps = std::trunc((time - gracePeriod) / interval);
        points = static_cast<int>(std::max<double>(minScore, startScore - steps * pointsPerInterval));
    }
    if (withDoubleDown && time <= speedsterWindow) points = static_cast<int>(std::trunc(points * speedsterFactor));
    return points;
}

}  // namespace qx
