/*
 * Evaluates a curve of quadratic pieces and publishes it by name; copies share one immutable
 * segment list.
 */
#include "platform/tween/CustomEase.h"

#include <algorithm>
#include <cmath>

#include "platform/PlatformWarnings.h"
#include "platform/tween/EaseRegistry.h"

namespace qx {

CustomEase::CustomEase(std::vector<Segment> segments)
    : _segments(std::make_shared<const std::vector<Segment>>(std::move(segments))) {}

CustomEase CustomEase::create(const std::string& name, std::vector<Segment> segments) {
    if (segments.empty()) PlatformWarnings::warn("Tween", "custom ease \"" + name + "\" has no segments; it is linear");
    CustomEase curve(std::move(segments));
    EaseRegistry::add(name, curve);
    return curve;
}

double CustomEase::operator()(double p) const {
    const auto& segs = *_segments;
    if (segs.empty()) return p;
    const auto n = static_cast<double>(segs.size());
    // The clamp keeps p = 1 in the last segment; p outside 0..1 extends an end segment. With 4
    // segments, p = 0.6 gives i = 2 and t = (0.6 - 0.5) * 4 = 0.4.
    const auto i = static_cast<std::size_t>(std::clamp(std::floor(n * p), 0.0, n - 1));
    const double t = (p - static_cast<double>(i) / n) * n;
    const Segment& g = segs[i];
    return g.s + t * (2 * (1 - t) * (g.cp - g.s) + t * (g.e - g.s));
}

}  // namespace qx
