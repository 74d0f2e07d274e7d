/*
 * Shows one picture per pose row at its start and, on play, hands the pictures with their other
 * three keys to the flight. The constructor fills _items in the order of _poses, and play pairs
 * the two by index, so they must stay equally long and in step.
 */
#include "party/badges/PurchaseFlyInAnimation.h"

namespace qx {

PurchaseFlyInAnimation::PurchaseFlyInAnimation(const std::string& linkageName, std::vector<Poses> poses)
    : _poses(std::move(poses)) {
    for (const Poses& p : _poses) {
        auto item = PurchaseFlight::picture(linkageName.c_str());
        PurchaseFlight::apply(*item, p[0]);
        addChild(item);
        _items.push_back(item);
    }
}

PurchaseFlyInAnimation::~PurchaseFlyInAnimation() { _flight.stop(); }

FuturePtr PurchaseFlyInAnimation::play(const Point& target) {
    std::vector<PurchaseFlight::Item> items;
    for (std::size_t i = 0; i < _items.size(); ++i) items.push_back({_items[i], {_poses[i][1], _poses[i][2], _poses[i][3]}});
    std::weak_ptr<Object> weak = weak_from_this();
    // The target is converted once, so the animation must already stand in its place on stage. The
    // weak pointer turns the closing dispose into a no-op once the animation is gone.
    return _flight.play(items, {globalToLocal(target)}, [this, weak] {
        if (weak.lock()) dispose();
    });
}

std::shared_ptr<DisplayObjectContainer> PurchaseFlyInAnimation::asSprite() {
    return std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
}

void PurchaseFlyInAnimation::dispose() {
    _flight.stop();
    if (auto* owner = parent()) owner->removeChild(this);
}

}  // namespace qx
