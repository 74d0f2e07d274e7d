#pragma once

#include <vector>

namespace qx {

// A smooth curve that passes through every one of its values: one cubic piece between each
// pair of neighbours, each piece taking an equal share of the progress. Curviness scales how far
// the curve swings out between its values: 0 runs straight from value to value, 1 is the usual
// round curve, more bends it further.
//
//   bezierThroughAt(0, {50, 100}, 75, 1.5, 0.5)   // between 50 and 100
double bezierThroughAt(double start, const std::vector<double>& through, double end, double curviness, double t);

}  // namespace qx
