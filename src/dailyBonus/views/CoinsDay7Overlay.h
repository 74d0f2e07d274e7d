#pragma once

#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The big-reward overlay of a card of coins: the base texts and a line on what they are for.
class CoinsDay7Overlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Day7RewardCoins";
    static constexpr const char* DESCRIPTION_KEY = "USE_COINS_BUY_TO";

    explicit CoinsDay7Overlay(DailyBonusItemPtr item);

    void setupText() override;
};

}  // namespace qx
