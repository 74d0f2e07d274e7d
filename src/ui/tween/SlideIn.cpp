/*
 * Evaluates a two-piece linear ease that overshoots its target before settling.
 */
#include "ui/tween/SlideIn.h"

namespace qx {

const SlideIn SlideIn::ease{};

// Both pieces give 1.08 at p = 0.8 (1.35 * 0.8 and 1 + 0.4 * 0.2), so there is no jump.
double SlideIn::getRatio(double p) const { return p < 0.8 ? 1.35 * p : 1 + 0.4 * (1 - p); }

}  // namespace qx
