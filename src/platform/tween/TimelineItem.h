#pragma once

#include <memory>

namespace qx {

class Animation;
class Timeline;
class Tween;

// A step handed to a timeline: a tween, a delayed call or another timeline. The timeline takes it
// from wherever it ran until then.
class TimelineItem {
public:
    // A tween or delayed call as a step.
    TimelineItem(const Tween& tween);  // NOLINT: implicit by design
    // A timeline as a step.
    TimelineItem(const Timeline& timeline);  // NOLINT: implicit by design

    // The animation of the step (null for an ended tween or an empty handle).
    const std::shared_ptr<Animation>& animation() const { return _animation; }

private:
    std::shared_ptr<Animation> _animation;
};

}  // namespace qx
