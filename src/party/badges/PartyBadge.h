#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace qx {

class PartyBadge;
using PartyBadgePtr = std::shared_ptr<PartyBadge>;

// One badge of a player: its genre id, how often it was earned, when it last changed and its
// level. An Object so that badge lists can travel in values (a reward band's badges).
class PartyBadge : public Object {
public:
    // The id "rap-rnb" is held as "rnb".
    PartyBadge(std::string id, int timesEarned, double lastUpdated, int level = 0);

    // A comparison for sorting: the later lastUpdated first, then the larger timesEarned; else 0.
    static int sort(const PartyBadgePtr& a, const PartyBadgePtr& b);
    // A new list sorted by translated name, comparing by character code.
    static std::vector<PartyBadgePtr> sortByName(std::vector<PartyBadgePtr> badges);
    // A new list: owned badges first, each part by translated name ignoring case.
    static std::vector<PartyBadgePtr> sortByNameAndOwned(std::vector<PartyBadgePtr> badges);

    // List filters (badge, index, list): built-in; built-in or subgenre; rare; none of those;
    // owned.
    static bool filterOriginal(const PartyBadgePtr& badge, std::size_t index, const std::vector<PartyBadgePtr>& list);
    static bool filterOriginalAndSubGenre(const PartyBadgePtr& badge, std::size_t index,
                                          const std::vector<PartyBadgePtr>& list);
    static bool filterRare(const PartyBadgePtr& badge, std::size_t index, const std::vector<PartyBadgePtr>& list);
    static bool filterCustom(const PartyBadgePtr& badge, std::size_t index, const std::vector<PartyBadgePtr>& list);
    static bool filterOwned(const PartyBadgePtr& badge, std::size_t index, const std::vector<PartyBadgePtr>& list);

    // Whether both are absent, or both present with the same id (levels aside).
    static bool sameKind(const PartyBadgePtr& a, const PartyBadgePtr& b);

    // The badge's id as held.
    const std::string& genreId() const { return _genreId; }
    int badgeLevel() const { return _badgeLevel; }
    int timesEarned() const { return _timesEarned; }
    double lastUpdated() const { return _lastUpdated; }
    // Won at least once.
    bool isOwned() const { return _timesEarned != 0; }
    // The badge's name in the current language, looked up on every read.
    std::string translatedDisplayName() const;

private:
    std::string _genreId;
    int _timesEarned;
    double _lastUpdated;
    int _badgeLevel;
};

}  // namespace qx
