/*
 * Maps each target to raw pointers to its tweens, in the order they were added, in one table that
 * all callers share.
 */
#include "platform/tween/TweenTargetIndex.h"

#include <algorithm>
#include <map>

#include "platform/tween/TweenAnimation.h"

namespace qx {

namespace {
using Index = std::map<std::weak_ptr<ITweenTarget>, std::vector<TweenAnimation*>, std::owner_less<>>;
Index& index() {
    static Index i;
    return i;
}
}  // namespace

void TweenTargetIndex::add(const std::weak_ptr<ITweenTarget>& target, TweenAnimation* tween) {
    index()[target].push_back(tween);
}

void TweenTargetIndex::remove(const std::weak_ptr<ITweenTarget>& target, TweenAnimation* tween) {
    auto& i = index();
    // Keys compare by ownership, not by address, so a target's entry can still be found after the
    // target has expired.
    auto it = i.find(target);
    if (it == i.end()) return;
    std::erase(it->second, tween);
    if (it->second.empty()) i.erase(it);
}

std::vector<std::shared_ptr<TweenAnimation>> TweenTargetIndex::tweensOf(const std::weak_ptr<ITweenTarget>& target) {
    std::vector<std::shared_ptr<TweenAnimation>> out;
    auto& i = index();
    auto it = i.find(target);
    if (it == i.end()) return out;
    for (auto* t : it->second) {
        // A tween whose last owner is gone no longer locks and is skipped.
        if (auto shared = t->weak_from_this().lock()) out.push_back(std::static_pointer_cast<TweenAnimation>(shared));
    }
    return out;
}

}  // namespace qx
