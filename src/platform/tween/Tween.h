#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/tween/DelayedCallOptions.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenProperty.h"

namespace qx {

class Animation;

// A handle to a tween or a delayed call. The animation runs on its juggler whether or not the
// handle is kept; it ends with its target, its owner or its juggler. A handle to an animation
// that has ended does nothing, and never reaches another animation.
//
//   Tween::to(clip, 0.3, {{"alpha", 0}}, {.ease = "quadOut", .onComplete = [this] { close(); }});
//   Tween::from(panel, 0.5, {{"scaleX", 0.8}, {"scaleY", 0.8}}, {.delay = 0.5, .ease = "playersComingIn"});
//   Tween::to(row, 1, {{"tint", 0x00FF00}, {"tintAmount", 0.3}});
//   auto wait = Tween::delayedCall(1.6, std::bind_front(&View::fadeOut, this, 1000), {.owner = _life.guard()});
class Tween {
public:
    // An empty handle.
    Tween() = default;

    // Moves the target's properties from their values at the tween's start to these values.
    static Tween to(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& properties,
                    const TweenOptions& options = {});
    // Moves the target's properties from these values (shown at once) to their current values.
    static Tween from(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& properties,
                      const TweenOptions& options = {});
    // Moves the target's properties from the first values (shown at once) to the second.
    static Tween fromTo(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& from,
                        const TweenProperties& to, const TweenOptions& options = {});
    // Calls fn once after delay.
    static Tween delayedCall(double delay, std::function<void()> fn, const DelayedCallOptions& options = {});

    // Kills the target's tweens, or only their moves of these properties; no callback runs.
    static void killTweensOf(const std::weak_ptr<ITweenTarget>& target,
                             const std::vector<std::string>& properties = {});
    // Kills the delayed calls made with this owner.
    static void killDelayedCallsTo(const Guard& owner);
    // Kills every tween, delayed call and timeline of every juggler.
    static void killAll();

    // Stops it for good; no callback runs.
    void kill();
    // Holds it still (not inside a timeline).
    void pause();
    // Lets it run on.
    void resume();
    // Shows its end state at once and runs its remaining callbacks (an endless one ends with
    // its current cycle).
    void jumpToEnd();
    // Whether it exists and has not reached its end.
    bool isActive() const;
    // Whether it is held still.
    bool paused() const;

private:
    friend class TimelineItem;
    explicit Tween(const std::shared_ptr<Animation>& animation);
    std::shared_ptr<Animation> lock() const;

    std::weak_ptr<Animation> _animation;
    std::uint64_t _id = 0;
};

}  // namespace qx
