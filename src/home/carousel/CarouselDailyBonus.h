#pragma once

#include <optional>

#include "home/carousel/CarouselSlide.h"
#include "platform/Loop.h"
#include "ui/TextFieldProperties.h"

namespace qx {

// The hours and minutes to the next daily-bonus reward; a tap opens the daily-bonus screen.
class CarouselDailyBonus final : public CarouselSlide {
public:
    static constexpr TimeMs TICK_MS = 1000;

    explicit CarouselDailyBonus(CarouselViewInfoPtr info);

    void handleClick(const MouseEvent& tap) override;
    void localize() override {}
    bool isCountingDown() const { return _timer.active(); }

protected:
    void setUp() override;
    void tearDown() override { _timer.cancel(); }

private:
    void tick();

    Timer _timer;
    // The subtitle's layout at the first tick; each refit starts from it.
    std::optional<TextFieldProperties> _subtitle;
};

}  // namespace qx
