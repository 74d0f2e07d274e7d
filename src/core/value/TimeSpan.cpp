/*
 * Floors finite input, so -0.5 becomes -1; NaN and infinities become 0.
 */
#include "core/value/TimeSpan.h"

#include <cmath>

namespace qx {

TimeSpan::TimeSpan(double milliseconds)
    : _ms(std::isfinite(milliseconds) ? static_cast<std::int64_t>(std::floor(milliseconds)) : 0) {}

}  // namespace qx
