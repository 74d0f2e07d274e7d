#pragma once

#include <memory>
#include <vector>

#include "party/badges/PurchaseFlight.h"
#include "platform/display/Sprite.h"
#include "ui/ISingleItemAnimation.h"

namespace qx {

// The fly-in after a ticket purchase: 14 tickets burst out, settle and fly into the counter.
class PurchaseTicketsAnimation : public Sprite, public ISingleItemAnimation {
public:
    static constexpr int ITEM_COUNT = 14;

    PurchaseTicketsAnimation();
    ~PurchaseTicketsAnimation() override;

    FuturePtr play(const Point& target) override;
    std::shared_ptr<DisplayObjectContainer> asSprite() override;
    void dispose() override;

    const std::vector<DisplayObjectPtr>& items() const { return _items; }

protected:
    // A ticket picture at the pose, added and listed.
    virtual DisplayObjectPtr createIcon(const FlyInPose& pose);
    // Creates the items in order.
    virtual void setup();

private:
    std::vector<DisplayObjectPtr> _items;
    PurchaseFlight _flight;
};

}  // namespace qx
