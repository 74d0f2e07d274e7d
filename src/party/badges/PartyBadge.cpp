#include "party/badges/PartyBadge.h"

#include <utility>

namespace qx {

PartyBadge::PartyBadge(std::string id, int timesEarned, double lastUpdated, int level)
    : _genreId(id == "rap-rnb" ? std::string("rnb") : std::move(id)),
      _timesEarned(timesEarned),
      _lastUpdated(lastUpdated),
      _badgeLevel(level) {}

bool PartyBadge::sameKind(const PartyBadgePtr& a, const PartyBadgePtr& b) {
    if (!a || !b) return !a && !b;
    return a->genreId() == b->genreId();
}

}  // namespace qx
