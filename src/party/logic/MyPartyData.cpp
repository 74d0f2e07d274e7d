/*
 * Keeps the player's level, XP and badges, and answers what changed in them after a round. XP is
 * held as a fraction of the level, so the whole number is computed on demand and every XP method
 * goes through currentXP. Members listed in fields() change by name through changeProperty, while
 * the reward and badges are assigned directly and need markChanged.
 */
#include "party/logic/MyPartyData.h"

#include <algorithm>
#include <cmath>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

void addOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

MyPartyData::MyPartyData(std::string id) : VonoModel(std::move(id)) {}

void MyPartyData::setNextLevelReward(std::optional<LevelRewardData> reward) {
    _nextLevelReward = std::move(reward);
    markChanged();
}

int MyPartyData::currentXP() const {
    // The small allowance keeps a fraction made from whole XP (199 / 200) from falling one short.
    return static_cast<int>(std::floor(_nextLevelXPTotal * _currentProgress + 1e-9));
}

// Stops one XP short of the level: with 150 of 200 XP, adding 80 gives min(199, 230) = 199 and a
// progress of 0.995. The guard covers the unknown total of -1 and a division by zero.
void MyPartyData::simulateAddXP(int xp) {
    if (_nextLevelXPTotal <= 0) return;
    const int within = std::min(_nextLevelXPTotal - 1, currentXP() + xp);
    setCurrentProgress(static_cast<double>(within) / _nextLevelXPTotal);
}

int MyPartyData::getXPEarnedSince(const MyPartyData& other) const {
    if (_level == other._level) return currentXP() - other.currentXP();
    // What was left of the old level plus what is earned in the new one: from 180 of 200 to 30 in
    // the next level is 200 - 180 + 30 = 50.
    return other._nextLevelXPTotal - other.currentXP() + currentXP();
}

void MyPartyData::updateBadgesData(std::vector<PartyBadgePtr> badgesVector) {
    _badges = std::move(badgesVector);
    markChanged();
    // Copies for animations never go into the store.
    if (id() == CLONE_ID) return;
    if (VonoModelPtr model = self()) Vono::store().updateModel(model);
}

bool MyPartyData::hasBadge(const std::string& badgeId, int numEarned) const {
    auto it = std::find_if(_badges.begin(), _badges.end(),
                           [&](const PartyBadgePtr& b) { return b && b->genreId() == badgeId; });
    return it != _badges.end() && (*it)->timesEarned() >= numEarned;
}

bool MyPartyData::hasBadges(const std::vector<PartyBadgePtr>& badges) const {
    return std::all_of(badges.begin(), badges.end(),
                       [this](const PartyBadgePtr& b) { return !b || hasBadge(b->genreId(), b->timesEarned()); });
}

// The badge pointers are copied, not the badges, so both records share the same badge objects.
MyPartyDataPtr MyPartyData::clone() const {
    auto copy = std::make_shared<MyPartyData>(std::string(CLONE_ID));
    copy->_level = _level;
    copy->_currentProgress = _currentProgress;
    copy->_nextLevelReward = _nextLevelReward;
    copy->_nextLevelXPTotal = _nextLevelXPTotal;
    copy->_badges = _badges;
    return copy;
}

// Reads the player's records as they stand after the win, so they must already include it:
// timesEarned of 1 then means a first win. A badge without a record is ignored.
void MyPartyData::hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel) {
    const auto& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    if (!user || !user->badges().has(badgeId)) return;
    const Value& record = user->badges().get(badgeId);
    if (record.get("timesEarned").toInt() == 1) {
        addOnce(_newBadges, badgeId);
        // A first win counts as new only, so the upgrade check below is skipped.
        return;
    }
    const Value& levels = record.get("levels");
    const std::string level = std::to_string(badgeLevel);
    // A level-1 win of a badge held before can be crafted up once two of level 1 are held.
    const bool upgradable = badgeLevel > 1 ? levels.has(level) : levels.get(level).toInt() >= 2;
    if (upgradable) addOnce(_upgradableBadges, badgeId);
}

bool MyPartyData::hasNewlyObtainedBadge(const std::string& badgeId) const {
    return std::find(_newBadges.begin(), _newBadges.end(), badgeId) != _newBadges.end();
}

void MyPartyData::clearNewBadgesForThisSession() {
    _newBadges.clear();
    _upgradableBadges.clear();
}

const ModelFields& MyPartyData::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_level", &MyPartyData::_level)
                                         .add("_currentProgress", &MyPartyData::_currentProgress)
                                         .add("_nextLevelXPTotal", &MyPartyData::_nextLevelXPTotal);
    return table;
}

}  // namespace qx
