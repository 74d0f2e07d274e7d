#include "app/config/ScoreParams.h"

#include <algorithm>
#include <cmath>

namespace qx {

int ScoreParams::timePoints(double seconds) const {
    if (points.empty()) return 0;
    // Walk the knots: lower is the last knot before the time, upper the first knot at or after
    // it whose time differs from lower's.
    std::pair<double, int> lower = points.front();
    std::pair<double, int> upper = points.back();
    for (const auto& knot : points) {
        if (seconds <= knot.first) {
            if (knot.first != lower.first) {
                upper = knot;
                break;
            }
        } else {
            lower = knot;
        }
    }
    if (seconds > points.back().first) return 0;
    if (upper.first == lower.first) return lower.second;
    const double rise = static_cast<double>(upper.second - lower.second) * (seconds - lower.first);
    return static_cast<int>(std::trunc(lower.second + rise / (upper.first - lower.first)));
}

int ScoreParams::answerPoints(double seconds, int comboPosition) const {
    const int last = static_cast<int>(combo.size()) - 1;
    const int time = timePoints(seconds);
    const int bonus = comboPosition < 0 ? 0 : combo[static_cast<std::size_t>(std::min(comboPosition, last))];
    return (comboPosition == last ? time * lastComboMultiplier : time) + bonus;
}

}  // namespace qx
