#pragma once

#include <memory>

#include "core/async/Future.h"
#include "party/badges/PartyBadge.h"

namespace qx {

// A badge display bound to a holder container of a view: it shows a player's party badge at
// the size and centre the holder's content had when it was bound. The badge views of the
// badges subsystem implement it; views below that subsystem get theirs from the installed
// IPartyBadgeViewFactory.
class IPartyBadgeView {
public:
    virtual ~IPartyBadgeView() = default;
    // Nothing for the same id and level; none clears the holder; otherwise draws the badge's
    // art, loading it when needed. Completes when the art is in place.
    virtual FuturePtr setBadge(const PartyBadgePtr& badge) = 0;
};

}  // namespace qx
