#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"

namespace qx {

// What a player needs to enter a party: VIP status, a minimum party level and badges, each
// earned a number of times.
class PartyRequirements {
public:
    // Applies setData when data is given.
    explicit PartyRequirements(const Value& data = {});

    // Applies the keys present of a `requirements` object (`vipStatus`, `level`, `badges`); true
    // when the VIP status changed or `badges` was given (a level change alone is not reported).
    bool setData(const Value& data);

    bool vipStatus() const { return _vipStatus; }
    int level() const { return _level; }
    // A copy of the required badges (times earned: the count required).
    std::vector<PartyBadgePtr> badges() const { return _badges; }
    // The count required of the first required badge; 0 when none.
    int numBadges() const { return _badges.empty() ? 0 : _badges.front()->timesEarned(); }
    // The first required badge's id; "" when none.
    std::string badgeId() const { return _badges.empty() ? std::string() : _badges.front()->genreId(); }
    // VIP, a level other than 0 or some badge.
    bool hasRequirements() const { return _vipStatus || _level != 0 || !_badges.empty(); }

private:
    bool _vipStatus = false;
    int _level = 0;
    std::vector<PartyBadgePtr> _badges;
};

}  // namespace qx
