#pragma once

#include <optional>
#include <string>

#include "party/logic/LeaderboardEntry.h"
#include "platform/display/DisplayObject.h"
#include "ui/IDestroyable.h"

namespace qx {

class PartyRewardResult;

// A view that shows one row of a party leaderboard: the ordinary and top-3 rows, the podium's
// slots and the results floater.
class ILeaderboardEntryView : public IDestroyable {
public:
    ~ILeaderboardEntryView() override = default;

    // The row's display object; null for a podium slot.
    virtual DisplayObjectPtr sprite() const = 0;
    // The entry shown; none before the first.
    virtual const std::optional<LeaderboardEntry>& entry() const = 0;
    // Shows an entry: name, score, rank, picture, badge and, where the row has them, rounds.
    virtual void setEntry(const LeaderboardEntry& entry) = 0;
    // Shows what the rank wins in the row's reward area (null: nothing); rows without one ignore it.
    virtual void setRankSpecificReward(const PartyRewardResult* result) = 0;
    // The id of the player shown.
    virtual std::string getUserId() const = 0;
};

}  // namespace qx
