#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The daily bonus's big-reward overlay for minutes of unlimited-ticket time.
class PartyTimeOverlay : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardPTV2";
    // The vertical offset of the collapse, and on a tablet in portrait.
    static constexpr double COLLAPSE_Y = 560;
    static constexpr double COLLAPSE_Y_TABLET_PORTRAIT = 685;

    explicit PartyTimeOverlay(DailyBonusItemPtr card);

    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    void setupText() override;
    void updateAmount() override;
};

}  // namespace qx
