#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a streak boost: the base texts, then the tier's title and notes. On
// a tablet its backdrop fills the stage above the footer. It collapses onto the new card of the
// streak-boost row and stays there as that card, showing "+" and the tier.
class StreakBonusOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Day28Reward";
    static constexpr double COLLAPSE_TIME = 1.5;
    // How much higher the art sits on an iOS device with a safe area.
    static constexpr double SAFE_AREA_LIFT = 18;

    // footerHeight: the height, in design units, that the backdrop leaves free at the bottom.
    StreakBonusOverlay(DailyBonusItemPtr item, double footerHeight);

    void positionClip() override;
    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    // Runs the done function once; the art stays.
    void onDone() override;
    // Fits the backdrop again for a new footer height (tablets only).
    void redrawBg(double footerHeight);

    double bgInitialHeight() const { return _bgInitialHeight; }

private:
    void stretchForTablet(double footerHeight);
    int amount() const;

    double _bgInitialHeight = 0;
};

}  // namespace qx
