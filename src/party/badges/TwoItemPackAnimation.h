#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/badges/PurchaseFlight.h"
#include "platform/display/Sprite.h"

namespace qx {

// The fly-in after a pack purchase: eleven tickets fly to the left target and seven power-ups
// to the right one.
class TwoItemPackAnimation : public Sprite {
public:
    static constexpr int LEFT_COUNT = 11;
    static constexpr int RIGHT_COUNT = 7;

    // The unlimited-ticket variant when asked, else a plain pack animation.
    static std::shared_ptr<TwoItemPackAnimation> getTicketsAndPowerupsAnimation(bool unlimited = false);

    TwoItemPackAnimation();
    ~TwoItemPackAnimation() override;

    // Flies the items to their targets (stage coordinates, read once).
    FuturePtr play(const Point& leftTarget, const Point& rightTarget);
    // Stops the animation and takes it off its parent; a pending result never completes.
    void dispose();

    const std::vector<DisplayObjectPtr>& leftItems() const { return _leftItems; }
    const std::vector<DisplayObjectPtr>& rightItems() const { return _rightItems; }

protected:
    // Built with the art of the left items (the variant's choice holds while the items are made).
    explicit TwoItemPackAnimation(std::string leftArt);

    virtual DisplayObjectPtr createLeftItem(const FlyInPose& pose);
    virtual DisplayObjectPtr createRightItem(const FlyInPose& pose);
    // Creates the 18 items, interleaved right then left.
    void setup();

private:
    std::string _leftArt;
    std::vector<DisplayObjectPtr> _leftItems;
    std::vector<DisplayObjectPtr> _rightItems;
    PurchaseFlight _flight;
};

}  // namespace qx
