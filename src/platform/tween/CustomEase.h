#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qx {

// An ease made of n quadratic Bezier segments that share the progress range equally: segment k
// covers progress k/n to (k+1)/n and runs from its start value through its control value to its
// end value. Values above 1 overshoot the target. Usable wherever an Ease is taken.
class CustomEase {
public:
    // One segment: the value at its start, its control value and the value at its end.
    struct Segment {
        double s = 0;
        double cp = 0;
        double e = 0;
    };

    // A curve from its segments; without segments it is linear.
    explicit CustomEase(std::vector<Segment> segments);

    // Makes the curve and registers it in EaseRegistry under name, replacing an earlier one.
    static CustomEase create(const std::string& name, std::vector<Segment> segments);

    // The value at progress p.
    double operator()(double p) const;
    // The segments, in progress order.
    const std::vector<Segment>& segments() const { return *_segments; }

private:
    std::shared_ptr<const std::vector<Segment>> _segments;
};

}  // namespace qx
