/*
 * Reads a race reply once, in the constructor, into fields that the getters hand out. The "user"
 * part comes first, because the player's rank and average score decide which reward bands apply.
 * Rank bands are reshaped for display, while the player's own reward is picked from the rows as
 * sent. A reader whose value is not a list returns early and leaves its results empty.
 */
#include "playlists/MasteryRaceInfo.h"

#include <algorithm>
#include <string>

#include "core/log/Logger.h"

namespace qx {
namespace {

constexpr const char* LOG_TAG = "MasteryRaceInfo";

// Present and not null.
bool present(const Value& data, const char* key) { return data.has(key) && !data.get(key).isNull(); }

int intOf(const Value& value) { return MasteryRaceUserInfo::intOf(value); }

// The badge a list of badge ids stands for: the first id, at the level (and times earned) of
// the list's length; none for an empty or missing list.
PartyBadgePtr badgeOf(const Value& ids) {
    if (!ids.isList() || ids.empty()) return nullptr;
    const int count = static_cast<int>(ids.size());
    return std::make_shared<PartyBadge>(ids.at(0).toText(), count, 0, count);
}

}  // namespace

MasteryRaceInfo::MasteryRaceInfo(const Value& data) {
    if (present(data, "user")) _userInfo.emplace(data.get("user"));
    if (present(data, "opponent")) _opponentInfo.emplace(data.get("opponent"));
    if (present(data, "global")) {
        const Value& global = data.get("global");
        readLeaderboard(global.get("leaderboard"));
        readRankRewards(global.get("leaderboardRewardTable"), userRank());
        readScoreRewards(global.get("scoreRewardTable"), averageScore());
        _isRaceOpen = true;
    }
    if (present(data, "masteredCount")) _masteredPlaylistsCount = intOf(data.get("masteredCount"));
}

void MasteryRaceInfo::readLeaderboard(const Value& entries) {
    const Value::List* list = entries.asList();
    if (!list) return;
    for (const Value& entry : *list) {
        if (!entry.isObject()) {
            Logger::warn(LOG_TAG, "leaderboard entry skipped, not an object: " + entry.toText());
            continue;
        }
        // The entry is const, so the rank goes on a copy. It counts kept entries: if the second of
        // three is skipped, the third gets rank 2.
        Value kept = entry;
        kept.set("rank", static_cast<int>(_leaderboard.size()) + 1);
        _leaderboard.push_back(std::move(kept));
    }
}

void MasteryRaceInfo::readRankRewards(const Value& rows, int rank) {
    const Value::List* list = rows.asList();
    if (!list) return;
    bool matched = false;
    for (const Value& row : *list) {
        const PartyBadgePtr main = badgeOf(row.get("badges"));
        const PartyBadgePtr minor = badgeOf(row.get("minorBadges"));
        // The main badge takes its place even when null, so a minor badge stays at index 1.
        std::vector<PartyBadgePtr> badges{main};
        if (minor) badges.push_back(minor);
        Value badgeList = Value::list();
        for (const PartyBadgePtr& badge : badges) badgeList.push(Value(badge));

        const bool hasFrom = row.get("fromRank").isNumber();
        const int fromRank = intOf(row.get("fromRank"));
        const int toRank = intOf(row.get("toRank"));
        // A toRank of 0 or less leaves the band open-ended: with fromRank 11 it covers rank 11 and
        // every rank after it.
        const int upperRank = toRank > 0 ? toRank : rank;
        if (!matched && hasFrom && fromRank <= rank && rank <= upperRank) {
            _userLeaderboardReward = badges;
            matched = true;
        }

        const auto addBand = [&](int from, int to) {
            _leaderboardReward.emplace_back(from, to, 0, 0, 0, 0, 0, badgeList);
        };
        // A row 1 to 10 becomes bands 1, 2, 3 and 4 to 10; a row 2 to 3 becomes 2 and 3. A single
        // rank, an open-ended band or one starting past 3 goes through unsplit.
        if (fromRank >= 1 && fromRank <= 3 && toRank > fromRank) {
            for (int single = fromRank; single <= std::min(toRank, 3); ++single) addBand(single, single);
            if (toRank > 3) addBand(4, toRank);
        } else {
            addBand(fromRank, toRank);
        }
    }
}

void MasteryRaceInfo::readScoreRewards(const Value& rows, int averageScore) {
    const Value::List* list = rows.asList();
    if (!list) return;
    for (const Value& row : *list) {
        const Value& from = row.get("fromScore");
        const Value& to = row.get("toScore");
        if (!from.isNumber() || !to.isNumber()) continue;
        const PartyReward reward(intOf(from), intOf(to), intOf(row.get("coins")), intOf(row.get("powerUps")),
                                 intOf(row.get("vipDays")), intOf(row.get("xp")), intOf(row.get("tickets")));
        // fromScore is the upper end: a row from 100 to 50 covers an average of 70. Both ends
        // count, so on a shared border the later row wins.
        if (to.toNumber() <= averageScore && averageScore <= from.toNumber()) {
            const std::vector<PartyResource> resources = reward.resources();
            // Clearing first lets a later matching row that pays nothing remove an earlier row's
            // reward.
            _userScoreReward.reset();
            if (!resources.empty()) _userScoreReward.emplace(resources.front());
        }
    }
}

}  // namespace qx
