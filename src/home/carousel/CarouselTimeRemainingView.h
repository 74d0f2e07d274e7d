#pragma once

#include "home/carousel/CarouselSlide.h"

namespace qx {

// The weekly tournament's reset countdown, drawn by the shared weekly clock while on the stage;
// taps do nothing.
class CarouselTimeRemainingView final : public CarouselSlide {
public:
    explicit CarouselTimeRemainingView(CarouselViewInfoPtr info);

    void handleClick(const MouseEvent&) override {}
    void localize() override {}

protected:
    void setUp() override;
    void tearDown() override;
};

}  // namespace qx
