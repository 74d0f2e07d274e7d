#pragma once

namespace qx {

// The slide of the fast quiz's answer buttons: a straight rise to 1.08 at 80% of the time, then a
// straight return to exactly 1. Tweens take SlideIn::ease as their ease.
class SlideIn {
public:
    // The value at progress p.
    double getRatio(double p) const;
    double operator()(double p) const { return getRatio(p); }

    // The shared instance.
    static const SlideIn ease;
};

}  // namespace qx
