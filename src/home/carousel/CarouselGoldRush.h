#pragma once

#include "home/carousel/CarouselMinutesCountdown.h"

namespace qx {

// The time left of the player's doubled game coins; taps do nothing.
class CarouselGoldRush final : public CarouselMinutesCountdown {
public:
    explicit CarouselGoldRush(CarouselViewInfoPtr info);

    void handleClick(const MouseEvent&) override {}

protected:
    double target() const override;
    void writeLabels() override;
};

}  // namespace qx
