#pragma once

#include <memory>
#include <vector>

#include "platform/tween/ITweenTarget.h"

namespace qx {

class TweenAnimation;

// Finds the tweens of a target (for take-over and killTweensOf), wherever they run. Tweens enter
// when they are made and leave when they are destroyed, so nothing outlives them.
class TweenTargetIndex {
public:
    // Records a tween of target.
    static void add(const std::weak_ptr<ITweenTarget>& target, TweenAnimation* tween);
    // Forgets a tween of target.
    static void remove(const std::weak_ptr<ITweenTarget>& target, TweenAnimation* tween);
    // The live tweens of target, oldest first.
    static std::vector<std::shared_ptr<TweenAnimation>> tweensOf(const std::weak_ptr<ITweenTarget>& target);
};

}  // namespace qx
