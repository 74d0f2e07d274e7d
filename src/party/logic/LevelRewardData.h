#pragma once

#include "party/logic/PartyResourceGroup.h"

namespace qx {

// The reward of reaching a party level; it never carries an XP bonus.
class LevelRewardData : public PartyResourceGroup {
public:
    explicit LevelRewardData(int level, int coins = 0, int powerUps = 0, int vipDays = 0, int tickets = 0)
        : PartyResourceGroup(coins, powerUps, vipDays, tickets, 0), _level(level) {}

    // The level that pays it.
    int level() const { return _level; }

private:
    int _level;
};

}  // namespace qx
