/*
 * Builds a leaderboard row either from a loosely typed user object or from ready values. A name,
 * picture or score of an unusable kind becomes empty text or 0, so one bad value does not cost the
 * whole row.
 */
#include "party/logic/LeaderboardEntry.h"

#include <utility>

namespace qx {

namespace {

std::string textOf(const Value& user, const char* key) {
    const Value& v = user.get(key);
    return v.isText() || v.isNumber() ? v.toText() : std::string();
}

int intOf(const Value& v) { return v.isNumber() || v.isText() ? static_cast<int>(v.toInt()) : 0; }

}  // namespace

LeaderboardEntry::LeaderboardEntry(std::string userId, const Value& user, PartyBadgePtr badge)
    : _userId(std::move(userId)),
      _displayName(textOf(user, "displayName")),
      _pictureUrl(textOf(user, "pictureUrl")),
      _score(intOf(user.get("score"))),
      _badge(std::move(badge)) {
    // Without the key the member keeps its default of 0 rounds.
    if (user.has("roundsPlayed")) _roundsPlayed = intOf(user.get("roundsPlayed"));
}

LeaderboardEntry::LeaderboardEntry(std::string userId, std::string displayName, std::string pictureUrl, int score,
                                   PartyBadgePtr badge)
    : _userId(std::move(userId)),
      _displayName(std::move(displayName)),
      _pictureUrl(std::move(pictureUrl)),
      _score(score),
      _badge(std::move(badge)) {}

}  // namespace qx
