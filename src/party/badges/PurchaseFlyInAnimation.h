#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "party/badges/PurchaseFlight.h"
#include "platform/display/Sprite.h"
#include "ui/ISingleItemAnimation.h"

namespace qx {

// The fly-in after a purchase: pictures of the bought item burst out from their start poses,
// settle through three keys each and fly into the counter; the animation then takes itself off.
class PurchaseFlyInAnimation : public Sprite, public ISingleItemAnimation {
public:
    // Start and keys 1 to 3 of one picture.
    using Poses = std::array<FlyInPose, 4>;

    ~PurchaseFlyInAnimation() override;

    FuturePtr play(const Point& target) override;
    std::shared_ptr<DisplayObjectContainer> asSprite() override;
    void dispose() override;

    const std::vector<DisplayObjectPtr>& items() const { return _items; }

protected:
    // One picture of that linkage name per poses, added at its start.
    PurchaseFlyInAnimation(const std::string& linkageName, std::vector<Poses> poses);

private:
    std::vector<Poses> _poses;
    std::vector<DisplayObjectPtr> _items;
    PurchaseFlight _flight;
};

}  // namespace qx
