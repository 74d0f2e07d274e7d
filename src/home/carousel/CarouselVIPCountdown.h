#pragma once

#include "home/carousel/CarouselMinutesCountdown.h"

namespace qx {

// The last half hour of a VIP period without a subscription; a tap opens the VIP shop.
class CarouselVIPCountdown final : public CarouselMinutesCountdown {
public:
    explicit CarouselVIPCountdown(CarouselViewInfoPtr info);

    void handleClick(const MouseEvent& tap) override;
    // The VIP end in whole server seconds, read when the slide was built; 0 without one.
    double endSeconds() const { return _end; }

protected:
    double target() const override { return _end; }
    void writeLabels() override;

private:
    double _end;
};

}  // namespace qx
