#include "party/badges/PartyBadge.h"

#include <utility>

namespace qx {

PartyBadge::PartyBadge(std::string id, int timesEarned, double lastUpdated, int level)
    : _genreId(id == "rap-rnb" ? std::string("rnb") : std::move(id)),
      _timesEarned(timesEarned),
      _lastUpdated(lastUpdated),
      _badgeLevel(level) {}

}  // namespace qx
