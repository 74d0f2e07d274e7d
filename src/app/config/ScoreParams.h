#pragma once

#include <array>
#include <utility>
#include <vector>

namespace qx {

// The scoring parameters of a round's answers: a piecewise-linear curve from the answer time
// to points, the combo bonuses and the multiplier of the last combo position.
struct ScoreParams {
    // The knots of the curve, (seconds, points), in time order.
    std::vector<std::pair<double, int>> points{{0, 3600}, {0.5, 3600}, {3.6, 1600}, {20, 100}};
    // The bonus for combo positions 0 to 4.
    std::array<int, 5> combo{0, 400, 400, 800, 800};
    // At the last combo position the time points are multiplied by this before the bonus.
    int lastComboMultiplier = 2;

    // The points of an answer after seconds: interpolated between the knots that enclose it
    // (the product, then the quotient, then the sum, in doubles) and cut toward zero; at or
    // before the first knot its points; after the last knot 0.
    int timePoints(double seconds) const;
    // The points of a right answer after seconds with comboPosition right answers in a row
    // before it: the time points (times lastComboMultiplier at the last position exactly) plus
    // the combo bonus; a longer streak takes the last bonus, a negative one none.
    int answerPoints(double seconds, int comboPosition) const;
};

}  // namespace qx
