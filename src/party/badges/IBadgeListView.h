#pragma once

#include <memory>
#include <vector>

#include "party/badges/PartyBadge.h"
#include "platform/Signal.h"

namespace qx {

class PartyBadgeViewExtended;

// A badge collection laid out in a container clip, made by class name ("BadgeListView") with
// the container and whether the badges are the signed-in player's.
class IBadgeListView {
public:
    virtual ~IBadgeListView() = default;

    // Lays out the badges, completed with every known badge, owned or not.
    virtual void setBadges(const std::vector<PartyBadgePtr>& badges) = 0;
    // A tap on a badge tile, with the tile.
    virtual Signal<std::shared_ptr<PartyBadgeViewExtended>>& badgeClicked() = 0;
    // Removes the tiles from the container and every listener of badgeClicked.
    virtual void destroy() = 0;
};

}  // namespace qx
