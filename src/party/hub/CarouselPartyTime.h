#pragma once

#include "home/carousel/CarouselMinutesCountdown.h"

namespace qx {

// The unlimited-tickets card of the home carousel: the party time left in minutes and seconds;
// once it is over the carousel moves on. A tap does nothing.
class CarouselPartyTime final : public CarouselMinutesCountdown {
public:
    static constexpr const char* LINKAGE_NAME = "CarouselPartyTimeV2";

    explicit CarouselPartyTime(CarouselViewInfoPtr info = nullptr);

    void handleClick(const MouseEvent&) override {}

protected:
    // The end of the player's unlimited-ticket time, in server seconds.
    double target() const override;
    void writeLabels() override;
};

}  // namespace qx
