#pragma once

#include <string>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "platform/Object.h"

namespace qx {

// One row of a party leaderboard: the player, the total party score, the rank (-1 until ranked),
// the badge shown beside the name and the rounds played.
class LeaderboardEntry : public Object {
public:
    // From a leaderboard user object: `pictureUrl`, `displayName`, `score` and, when present,
    // `roundsPlayed`.
    LeaderboardEntry(std::string userId, const Value& user, PartyBadgePtr badge);
    // A row made on the device.
    LeaderboardEntry(std::string userId, std::string displayName, std::string pictureUrl, int score,
                     PartyBadgePtr badge);

    const std::string& userId() const { return _userId; }
    const std::string& displayName() const { return _displayName; }
    const std::string& pictureUrl() const { return _pictureUrl; }
    int score() const { return _score; }
    void setScore(int score) { _score = score; }
    int rank() const { return _rank; }
    void setRank(int rank) { _rank = rank; }
    // The badge beside the name, or null.
    const PartyBadgePtr& badge() const { return _badge; }
    int roundsPlayed() const { return _roundsPlayed; }
    void setRoundsPlayed(int rounds) { _roundsPlayed = rounds; }

private:
    std::string _userId;
    std::string _displayName;
    std::string _pictureUrl;
    int _score = 0;
    int _rank = -1;
    PartyBadgePtr _badge;
    int _roundsPlayed = 0;
};

}  // namespace qx
