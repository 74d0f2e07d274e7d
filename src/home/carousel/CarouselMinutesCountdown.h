#pragma once

#include "home/carousel/CarouselSlide.h"
#include "platform/Loop.h"

namespace qx {

// A slide that counts minutes and seconds down to a target each second while on the stage and,
// once the count is over, stops and asks the home carousel to move on.
class CarouselMinutesCountdown : public CarouselSlide {
public:
    static constexpr TimeMs TICK_MS = 1000;

    CarouselMinutesCountdown(CarouselViewInfoPtr info, std::string_view clipName);

    void localize() override {}
    bool isCountingDown() const { return _timer.active(); }

protected:
    // The end of the count in server seconds.
    virtual double target() const = 0;
    // Writes the slide's labels.
    virtual void writeLabels() = 0;

    void setUp() override;
    void tearDown() override { _timer.cancel(); }

private:
    void tick();

    Timer _timer;
};

}  // namespace qx
