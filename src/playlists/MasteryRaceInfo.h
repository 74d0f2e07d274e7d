#pragma once

#include <memory>
#include <vector>

#include "party/badges/PartyBadge.h"
#include "platform/Object.h"

namespace qx {

class MasteryRaceInfo;
using MasteryRaceInfoPtr = std::shared_ptr<MasteryRaceInfo>;

// The mastery race of a round's result ("race").
class MasteryRaceInfo : public Object {
public:
    // The badges the player won on the race's leaderboard; empty when none.
    std::vector<PartyBadgePtr> userLeaderboardReward;
};

}  // namespace qx
