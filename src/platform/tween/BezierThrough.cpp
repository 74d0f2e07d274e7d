/*
 * Interpolates one value along a smooth curve that passes through every given point, using cubic
 * Hermite pieces that each take an equal share of t. Neighbouring pieces use the same slope at
 * their common point, so the motion has no kink there.
 */
#include "platform/tween/BezierThrough.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qx {

double bezierThroughAt(double start, const std::vector<double>& through, double end, double curviness, double t) {
    if (t <= 0) return start;
    if (t >= 1) return end;
    std::vector<double> points;
    points.reserve(through.size() + 2);
    points.push_back(start);
    points.insert(points.end(), through.begin(), through.end());
    points.push_back(end);
    const std::size_t pieces = points.size() - 1;
    const double scaled = t * static_cast<double>(pieces);
    // With one through value, t = 0.5 gives scaled 1, piece 1 and u = 0: exactly that value.
    const std::size_t i = std::min(static_cast<std::size_t>(std::floor(scaled)), pieces - 1);
    const double u = scaled - static_cast<double>(i);
    // The slope at a value: along its neighbours (one-sided at either end), scaled by curviness.
    auto slope = [&](std::size_t k) {
        const double before = points[k == 0 ? 0 : k - 1];
        const double after = points[k == pieces ? pieces : k + 1];
        // Inner neighbours lie two pieces apart, hence the half.
        const double span = (k == 0 || k == pieces) ? 1.0 : 0.5;
        return curviness * (after - before) * span;
    };
    const double p0 = points[i];
    const double p1 = points[i + 1];
    const double m0 = slope(i);
    const double m1 = slope(i + 1);
    const double u2 = u * u;
    const double u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

}  // namespace qx
