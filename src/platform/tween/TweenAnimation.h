#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/DelayedCallOptions.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenProperty.h"

namespace qx {

// The animation behind a Tween: numeric properties of one target moved from start to end values
// by an ease, or (without target) a delayed call or an empty step of a timeline.
class TweenAnimation final : public Animation {
public:
    // Where the values come from: to, from or fromTo a target's values, or a call without target.
    enum class Kind { To, From, FromTo, Call };

    // How a property travels from its start to its end.
    enum class Path {
        Line,          // straight, by the ease
        Bezier,        // along a Bezier curve through the controls
        Through,       // along a smooth curve passing through the controls
        Circle,        // the angle on a circle; writes x and y
        AroundCenter,  // straight, then x and y keep the centre in place
    };

    // One moving property.
    struct Property {
        std::string name;
        double start = 0;
        double end = 0;
        bool setsVisible = false;  // autoAlpha: "visible" follows alpha
        Path path = Path::Line;
        std::vector<double> controls;     // Bezier: between start and end
        TweenProperty::Circle circle;     // Circle: centre and radius
        double curviness = 1;             // Through: how far the curve swings out
    };

    // A tween of target; null (after a warning) when the target is gone, or when the owner ended.
    static std::shared_ptr<TweenAnimation> create(Kind kind, const std::weak_ptr<ITweenTarget>& target, double duration,
                                                  const TweenProperties& from, const TweenProperties& to,
                                                  const TweenOptions& options);
    // A call of fn after delay; null when the owner ended.
    static std::shared_ptr<TweenAnimation> createCall(double delay, std::function<void()> fn,
                                                      const DelayedCallOptions& options);
    // A step that does nothing for seconds (pauses in timelines), or calls fn at its end.
    static std::shared_ptr<TweenAnimation> createStep(double seconds, std::function<void()> fn);

    // An empty animation of a kind (see create).
    TweenAnimation(Kind kind, Timing timing, Callbacks callbacks, Guard owner);
    ~TweenAnimation() override;

    // Also false once the target is gone.
    bool alive() const override;
    // What it is.
    Kind kind() const { return _kind; }
    // The target it moves (empty for calls and steps).
    const std::weak_ptr<ITweenTarget>& target() const { return _target; }
    // Whether it is bound to a target.
    bool hasTarget() const { return _hasTarget; }
    // The properties it moves.
    const std::vector<Property>& properties() const { return _properties; }
    // Stops moving these target property names; killed when none is left.
    void removeProperties(const std::vector<std::string>& names);
    // Expands "tint", "autoAlpha", "frameLabel" and the kinds about the centre into the target
    // property names they move.
    static std::vector<std::string> targetPropertyNames(const std::vector<std::string>& names);

protected:
    void init() override;
    void update(double a, bool atEnd, bool runEvents) override;

private:
    void write(double ratio);
    void takeOver();
    // Keeps the target's centre where it is now for the kinds about the centre.
    void fixPivot(ITweenTarget& target);
    void keepPivot(ITweenTarget& target);

    Kind _kind;
    std::weak_ptr<ITweenTarget> _target;
    bool _hasTarget = false;
    std::vector<Property> _properties;
    EaseFunction _ease;
    bool _overwrite = true;
    bool _hasPivot = false;
    double _pivotX = 0, _pivotY = 0;    // the centre, in the target's coordinates
    double _anchorX = 0, _anchorY = 0;  // where it stays, in the parent's
};

}  // namespace qx
