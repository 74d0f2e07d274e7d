#include "app/config/ScoreParams.h"

#include <cmath>

namespace qx {

int ScoreParams::timePoints(double seconds) const {
    if (points.empty()) return 0;
    if (!(seconds > points.front().first)) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [t0, p0] = points[i - 1];
        const auto& [t1, p1] = points[i];
        if (seconds > t1) continue;
        if (t1 <= t0) return p1;
        return static_cast<int>(std::trunc(p0 + (p1 - p0) * (seconds - t0) / (t1 - t0)));
    }
    return points.back().second;
}

int ScoreParams::answerPoints(double seconds, int comboPosition) const {
    const int last = static_cast<int>(combo.size()) - 1;
    if (comboPosition < 0 || comboPosition > last) comboPosition = 0;
    const int time = timePoints(seconds);
    return (comboPosition == last ? time * lastComboMultiplier : time) + combo[static_cast<std::size_t>(comboPosition)];
}

}  // namespace qx
