#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/PartyResource.h"
#include "party/logic/PartyReward.h"
#include "platform/Object.h"
#include "playlists/MasteryRaceUserInfo.h"

namespace qx {

class MasteryRaceInfo;
using MasteryRaceInfoPtr = std::shared_ptr<MasteryRaceInfo>;

// The mastery race of one playlist, read once from the "race" object of a game's result or of
// the playlist details, and read-only afterwards: the player's and an opponent's statistics, the
// leaderboard, the rank reward bands prepared for display, and what the player's rank and
// average score earn.
class MasteryRaceInfo : public Object {
public:
    // From a parsed "race" object (every key optional).
    explicit MasteryRaceInfo(const Value& data);

    // From "user" and "opponent"; none when the key is missing.
    const std::optional<MasteryRaceUserInfo>& userInfo() const { return _userInfo; }
    const std::optional<MasteryRaceUserInfo>& opponentInfo() const { return _opponentInfo; }
    // The player's statistics; 0 without "user".
    int averageScore() const { return _userInfo ? _userInfo->averageScore() : 0; }
    int highScore() const { return _userInfo ? _userInfo->highScore() : 0; }
    int nbRoundPlayed() const { return _userInfo ? _userInfo->nbRoundPlayed() : 0; }
    int userRank() const { return _userInfo ? _userInfo->rank() : 0; }
    // Whether "global" was there.
    bool isRaceOpen() const { return _isRaceOpen; }
    // The entries as sent, first place first, each with "rank" written as its position (1, 2,
    // 3, ...). Shared with the reply: readers copy before changing.
    const std::vector<Value>& leaderboard() const { return _leaderboard; }
    // The rank bands for display: bands starting at 1 to 3 split into single ranks up to 3 and
    // one band from 4 on. Each band's badges are one or two PartyBadge references, the main
    // badge first (a null entry when the band has none).
    const std::vector<PartyReward>& leaderboardReward() const { return _leaderboardReward; }
    // The badges of the first band that covers the player's rank: the main one (null when the
    // band has none), then the minor one when there is one; empty when no band covers it.
    const std::vector<PartyBadgePtr>& userLeaderboardReward() const { return _userLeaderboardReward; }
    // The first resource of the last score band that covers the player's average; none when
    // none covers it or the band pays nothing.
    const std::optional<PartyResource>& userScoreReward() const { return _userScoreReward; }
    // The playlists the player has mastered ("masteredCount").
    int masteredPlaylistsCount() const { return _masteredPlaylistsCount; }

private:
    void readLeaderboard(const Value& entries);
    void readRankRewards(const Value& rows, int rank);
    void readScoreRewards(const Value& rows, int averageScore);

    std::optional<MasteryRaceUserInfo> _userInfo;
    std::optional<MasteryRaceUserInfo> _opponentInfo;
    bool _isRaceOpen = false;
    std::vector<Value> _leaderboard;
    std::vector<PartyReward> _leaderboardReward;
    std::vector<PartyBadgePtr> _userLeaderboardReward;
    std::optional<PartyResource> _userScoreReward;
    int _masteredPlaylistsCount = 0;
};

}  // namespace qx
