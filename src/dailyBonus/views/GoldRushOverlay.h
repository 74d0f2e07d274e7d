#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a gold rush (minutes of doubled coins): its own texts, shown at once,
// the amount in plain digits.
class GoldRushOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardGRV2";

    explicit GoldRushOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    void updateAmount() override { writeAmountDigits(); }
};

}  // namespace qx
