#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a card of power-ups: the base texts and a line on what they are for.
class PowerupsDay7Overlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Day7RewardPowerUps";
    static constexpr const char* DESCRIPTION_KEY = "USE_POWERUPS_TO";

    explicit PowerupsDay7Overlay(DailyBonusItemPtr item);

    void setupText() override;
};

}  // namespace qx
