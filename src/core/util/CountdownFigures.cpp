/*
 * Splits the time left into minutes and seconds through TimeSpan.
 */
#include "core/util/CountdownFigures.h"

#include "core/util/TimeUtil.h"
#include "core/value/TimeSpan.h"

namespace qx {

CountdownFigures CountdownFigures::until(double endSeconds, double nowSeconds) {
    const TimeSpan left = TimeSpan::fromSeconds(endSeconds - nowSeconds);
    if (!(left.totalMilliseconds() >= TimeSpan::MILLISECONDS_IN_SECOND)) return {};
    // Minutes come from the whole span, not from its part within the hour: 4,530,000 ms gives 75
    // minutes and 30 seconds.
    return {left.totalMilliseconds() / TimeSpan::MILLISECONDS_IN_MINUTE, left.seconds(), false};
}

CountdownFigures CountdownFigures::untilServerTime(double endSeconds) {
    return until(endSeconds, TimeUtil::serverTime());
}

}  // namespace qx
