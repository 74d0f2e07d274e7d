#pragma once

#include "core/value/Value.h"
#include "party/logic/PartyResourceGroup.h"

namespace qx {

// One reward band of a party (or of a mastery race): the ranks it covers, both included, its
// amounts and its badges.
class PartyReward : public PartyResourceGroup {
public:
    // Note the order: XP bonus before tickets. badges is the band's list, or null.
    explicit PartyReward(int fromRank = -1, int toRank = -1, int coins = 0, int powerUps = 0, int vipDays = 0,
                         int xpBonus = 0, int tickets = 0, Value badges = {})
        : PartyResourceGroup(coins, powerUps, vipDays, tickets, xpBonus),
          _fromRank(fromRank),
          _toRank(toRank),
          _badges(badges.isList() ? std::move(badges) : Value()) {}

    int fromRank() const { return _fromRank; }
    int toRank() const { return _toRank; }
    // The band's list of badges, or null.
    const Value& badges() const { return _badges; }
    // The number of the band's badges (0 without a list).
    int badge() const { return static_cast<int>(_badges.size()); }
    // Whether the band covers the rank.
    bool covers(int rank) const { return _fromRank <= rank && rank <= _toRank; }

private:
    int _fromRank;
    int _toRank;
    Value _badges;
};

}  // namespace qx
