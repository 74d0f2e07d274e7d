/*
 * Holds one badge as plain values and supplies the ordering, filtering and comparison that badge
 * lists use. Both list sorts go through sortedBy(), which pairs each badge with a key, sorts the
 * pairs and unpacks them again. Names and kinds are asked of BadgeConfig by the held id and are
 * not stored here. The static functions accept null badges: the filters reject them, the list
 * sorts keep them.
 */
#include "party/badges/PartyBadge.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "party/badges/BadgeConfig.h"

namespace qx {

PartyBadge::PartyBadge(std::string id, int timesEarned, double lastUpdated, int level)
    : _genreId(id == "rap-rnb" ? std::string("rnb") : std::move(id)),
      _timesEarned(timesEarned),
      _lastUpdated(lastUpdated),
      _badgeLevel(level) {}

std::string PartyBadge::translatedDisplayName() const { return BadgeConfig::getTranslatedName(_genreId); }

namespace {

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF. It works byte by byte, so a letter stored in several bytes is not handled as
    // one character.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Sorts by a key computed once per badge.
template <class Key, class Less>
std::vector<PartyBadgePtr> sortedBy(std::vector<PartyBadgePtr> badges, Key key, Less less) {
    using K = decltype(key(std::declval<const PartyBadgePtr&>()));
    std::vector<std::pair<K, PartyBadgePtr>> keyed;
    keyed.reserve(badges.size());
    for (auto& badge : badges) {
        // The key is computed first, because the next line moves the badge out of its slot.
        K k = key(badge);
        keyed.emplace_back(std::move(k), std::move(badge));
    }
    // A stable sort, so badges with equal keys keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<PartyBadgePtr> out;
    out.reserve(keyed.size());
    for (auto& [k, badge] : keyed) out.push_back(std::move(badge));
    return out;
}

}  // namespace

int PartyBadge::sort(const PartyBadgePtr& a, const PartyBadgePtr& b) {
    if (!a || !b) return 0;
    if (a->lastUpdated() != b->lastUpdated()) return a->lastUpdated() > b->lastUpdated() ? -1 : 1;
    if (a->timesEarned() != b->timesEarned()) return a->timesEarned() > b->timesEarned() ? -1 : 1;
    return 0;
}

std::vector<PartyBadgePtr> PartyBadge::sortByName(std::vector<PartyBadgePtr> badges) {
    return sortedBy(
        std::move(badges), [](const PartyBadgePtr& b) { return b ? b->translatedDisplayName() : std::string(); },
        std::less<std::string>());
}

std::vector<PartyBadgePtr> PartyBadge::sortByNameAndOwned(std::vector<PartyBadgePtr> badges) {
    return sortedBy(
        std::move(badges),
        [](const PartyBadgePtr& b) {
            // false sorts before true, hence the negation: an owned "Rock" gives (false, "rock")
            // and precedes an unowned "Jazz" with (true, "jazz"). A null gives (true, "") and so
            // heads the unowned part.
            return std::pair<bool, std::string>(!(b && b->isOwned()), b ? lowered(b->translatedDisplayName()) : "");
        },
        std::less<std::pair<bool, std::string>>());
}

bool PartyBadge::filterOriginal(const PartyBadgePtr& badge, std::size_t, const std::vector<PartyBadgePtr>&) {
    return badge && BadgeConfig::isOriginalBadge(badge->genreId());
}

bool PartyBadge::filterOriginalAndSubGenre(const PartyBadgePtr& badge, std::size_t, const std::vector<PartyBadgePtr>&) {
    return badge && (BadgeConfig::isOriginalBadge(badge->genreId()) || BadgeConfig::isSubgenreBadge(badge->genreId()));
}

bool PartyBadge::filterRare(const PartyBadgePtr& badge, std::size_t, const std::vector<PartyBadgePtr>&) {
    return badge && BadgeConfig::isRareBadge(badge->genreId());
}

bool PartyBadge::filterCustom(const PartyBadgePtr& badge, std::size_t, const std::vector<PartyBadgePtr>&) {
    // A null is turned away first, since the tests below need its id.
    if (!badge) return false;
    const std::string& id = badge->genreId();
    return !BadgeConfig::isOriginalBadge(id) && !BadgeConfig::isSubgenreBadge(id) && !BadgeConfig::isRareBadge(id);
}

bool PartyBadge::filterOwned(const PartyBadgePtr& badge, std::size_t, const std::vector<PartyBadgePtr>&) {
    return badge && badge->isOwned();
}

bool PartyBadge::sameKind(const PartyBadgePtr& a, const PartyBadgePtr& b) {
    if (!a || !b) return !a && !b;
    return a->genreId() == b->genreId();
}

}  // namespace qx
