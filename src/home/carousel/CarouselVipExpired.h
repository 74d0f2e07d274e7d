#pragma once

#include "home/carousel/CarouselSlide.h"

namespace qx {

// Shown once a VIP period won in the daily bonus has run out while the free trial is still
// open; a tap opens the VIP shop.
class CarouselVipExpired final : public CarouselSlide {
public:
    explicit CarouselVipExpired(CarouselViewInfoPtr info);

    void handleClick(const MouseEvent& tap) override;
    void localize() override {}

protected:
    void setUp() override;
};

}  // namespace qx
