#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a thank-you badge: the base texts and a thank-you line; it
// collapses with its animation small.
class ThankYouBadgeOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardTYV2";
    static constexpr const char* THANK_YOU_KEY = "VIP_THANK_YOU_TEXT";

    explicit ThankYouBadgeOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
};

}  // namespace qx
