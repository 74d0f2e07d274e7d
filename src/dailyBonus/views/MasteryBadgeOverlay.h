#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a mastery badge: the base texts and a thank-you line with the month's number; it
// collapses with its animation small.
class MasteryBadgeOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardMMV2";
    static constexpr const char* THANK_YOU_KEY = "MASTERY_THANK_YOU_TEXT";

    explicit MasteryBadgeOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
};

}  // namespace qx
