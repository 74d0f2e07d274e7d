#pragma once

#include "dailyBonus/views/DailyBonusOfferOverlay.h"

namespace qx {

// The day-28 overlay of the mastery offer shown for the VIP minutes of a month's last card at
// streak-boost tier 6.
class MasteryOfferOverlay final : public DailyBonusOfferOverlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardMMV2NonVip";

    explicit MasteryOfferOverlay(DailyBonusItemPtr item);

    void setupText() override;
};

}  // namespace qx
