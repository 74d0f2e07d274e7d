#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdk/VonoModel.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/LevelRewardData.h"
#include "party/logic/PartyLeague.h"

namespace qx {

class MyPartyData;
using MyPartyDataPtr = std::shared_ptr<MyPartyData>;

// What belongs to the player across parties: the party level, the XP towards the next level and
// the reward waiting there, the badges, and the badges newly won or made upgradable in this run
// of the app. One record lives in the model store under ID.
class MyPartyData : public VonoModel {
public:
    static constexpr std::string_view ID = "MyLiveEventData.ID";
    // The id of copies made for animations, which never go into the store.
    static constexpr std::string_view CLONE_ID = "MyLiveEventData.CLONE_ID";

    explicit MyPartyData(std::string id = std::string(ID));

    // The party level; -1 until the first data arrived.
    int level() const { return _level; }
    // The XP the whole current level takes; -1 until known.
    int nextLevelXPTotal() const { return _nextLevelXPTotal; }
    // The reward for reaching the next level, or none.
    const std::optional<LevelRewardData>& nextLevelReward() const { return _nextLevelReward; }
    // Replaces the next level's reward (none: no reward announced).
    void setNextLevelReward(std::optional<LevelRewardData> reward);
    // The fraction of the current level's XP earned, 0 to 1.
    double currentProgress() const { return _currentProgress; }
    void setCurrentProgress(double progress) { changeProperty("_currentProgress", progress); }
    // XP earned within the current level, rounded down.
    int currentXP() const;
    // XP still needed for the next level.
    int nextLevelXP() const { return _nextLevelXPTotal - currentXP(); }
    // Raises the progress by xp after a round, never as far as the next level.
    void simulateAddXP(int xp);
    // The league of the level; none at level -1.
    const PartyLeague* league() const { return PartyLeague::getLeague(_level); }
    // XP earned since an older copy (one level passed at most).
    int getXPEarnedSince(const MyPartyData& other) const;

    // A copy of the badges.
    std::vector<PartyBadgePtr> badges() const { return _badges; }
    // The first badge, or null.
    PartyBadgePtr latestBadge() const { return _badges.empty() ? nullptr : _badges.front(); }
    // Replaces the badges and hands the record to the store (no immediate dispatch).
    void updateBadgesData(std::vector<PartyBadgePtr> badgesVector);
    // Whether the first badge of that id was earned at least numEarned times.
    bool hasBadge(const std::string& badgeId, int numEarned) const;
    // Whether hasBadge holds for each badge with its times earned (true for none).
    bool hasBadges(const std::vector<PartyBadgePtr>& badges) const;

    // A copy under CLONE_ID with the level, progress, reward, XP total and badges; the session
    // lists are not copied.
    MyPartyDataPtr clone() const;

    // Records a badge won in this run of the app from the player's badge records: a first win
    // joins the new badges, a win of a higher level that the records hold, or a level-1 win
    // that leaves two of level 1 to merge, the upgradable ones.
    void hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel = 1);
    bool hasNewlyObtainedBadge(const std::string& badgeId) const;
    bool hasObtainedANewBadgeThisSession() const { return !_newBadges.empty(); }
    bool canUpgradeABadgeInThisSession() const { return !_upgradableBadges.empty(); }
    // Empties both session lists.
    void clearNewBadgesForThisSession();

    // "_level", "_currentProgress" and "_nextLevelXPTotal".
    const ModelFields& fields() const override;

private:
    int _level = -1;
    double _currentProgress = 0;
    int _nextLevelXPTotal = -1;
    std::optional<LevelRewardData> _nextLevelReward;
    std::vector<PartyBadgePtr> _badges;
    std::vector<std::string> _newBadges;
    std::vector<std::string> _upgradableBadges;
};

}  // namespace qx
