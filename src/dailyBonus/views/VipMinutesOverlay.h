#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of VIP minutes: its own texts, shown at once, the amount in plain digits;
// it collapses with its animation small.
class VipMinutesOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardVIPTrialV2";

    explicit VipMinutesOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void hideStuffForAnimation() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    void updateAmount() override { writeAmountDigits(); }
};

}  // namespace qx
