#pragma once

#include <memory>
#include <vector>

#include "party/badges/PurchaseFlight.h"
#include "platform/display/Sprite.h"
#include "ui/ISingleItemAnimation.h"

namespace qx {

// The fly-in after a coin purchase: 20 coins burst out, settle and fly into the counter.
class PurchaseCoinsAnimation : public Sprite, public ISingleItemAnimation {
public:
    static constexpr int ITEM_COUNT = 20;

    PurchaseCoinsAnimation();
    ~PurchaseCoinsAnimation() override;

    FuturePtr play(const Point& target) override;
    std::shared_ptr<DisplayObjectContainer> asSprite() override;
    void dispose() override;

    const std::vector<DisplayObjectPtr>& items() const { return _items; }

protected:
    // A coin picture at the pose, added and listed.
    virtual DisplayObjectPtr createIcon(const FlyInPose& pose);
    // Creates the items in order.
    virtual void setup();

private:
    std::vector<DisplayObjectPtr> _items;
    PurchaseFlight _flight;
};

}  // namespace qx
