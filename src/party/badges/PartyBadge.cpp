#include "party/badges/PartyBadge.h"

#include <algorithm>
#include <utility>

#include "party/badges/BadgeConfig.h"

namespace qx {

PartyBadge::PartyBadge(std::string id, int timesEarned, double lastUpdated, int level)
    : _genreId(id == "rap-rnb" ? std::string("rnb") : std::move(id)),
      _timesEarned(timesEarned),
      _lastUpdated(lastUpdated),
      _badgeLevel(level) {}

std::string PartyBadge::translatedDisplayName() const { return BadgeConfig::getTranslatedName(_genreId); }

std::vector<PartyBadgePtr> PartyBadge::sortByName(std::vector<PartyBadgePtr> badges) {
    std::vector<std::pair<std::string, PartyBadgePtr>> named;
    named.reserve(badges.size());
    for (auto& badge : badges) named.emplace_back(badge ? badge->translatedDisplayName() : std::string(), std::move(badge));
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PartyBadgePtr> out;
    out.reserve(named.size());
    for (auto& [name, badge] : named) out.push_back(std::move(badge));
    return out;
}

bool PartyBadge::sameKind(const PartyBadgePtr& a, const PartyBadgePtr& b) {
    if (!a || !b) return !a && !b;
    return a->genreId() == b->genreId();
}

}  // namespace qx
