#pragma once

#include <cstdint>

#include "platform/display/Sprite.h"

namespace qx {

// The value of a tapped graph point: a small box above the point (its origin at the point's
// centre) in the side's colour, or two stacked boxes when the week's two points collide, the
// tapped side's on top.
class StatsTooltip : public Sprite {
public:
    static constexpr std::uint32_t USER_COLOR = 0x188FCD;
    static constexpr std::uint32_t OPPONENT_COLOR = 0x92C709;
    static constexpr double BOX_WIDTH = 75;
    static constexpr double BOX_HEIGHT = 30;
    static constexpr double CORNER = 5;

    // secondAmount -1: no other side's score (the plain tooltip).
    StatsTooltip(std::int32_t amount, bool isPointingToUser, std::int32_t secondAmount = -1);

    bool isCombined() const { return _secondAmount >= 0; }
    std::int32_t amount() const { return _amount; }
    std::int32_t secondAmount() const { return _secondAmount; }
    bool isPointingToUser() const { return _isPointingToUser; }

private:
    void addNumber(std::int32_t value, double top);

    std::int32_t _amount;
    bool _isPointingToUser;
    std::int32_t _secondAmount;
};

}  // namespace qx
