/*
 * Rounds clip times to hundreds: 149 becomes 100, 150 becomes 200.
 */
#include "quiz/Answer.h"

#include <cmath>

namespace qx {

void Answer::setTime(double songProgress) {
    const double t = 100.0 * std::trunc((songProgress + 50.0) * 0.01);
    time = t < 0 ? 0 : static_cast<int>(t);
}

}  // namespace qx
