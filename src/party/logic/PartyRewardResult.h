#pragma once

#include <memory>
#include <vector>

#include "party/badges/PartyBadge.h"
#include "party/logic/PartyResourceGroup.h"
#include "platform/Object.h"

namespace qx {

class Party;

// What one rank wins in one party: the amounts and, when a badge is won, that badge.
class PartyRewardResult : public PartyResourceGroup, public Object {
public:
    PartyRewardResult(std::shared_ptr<Party> party, int coins = 0, int powerUps = 0, int vipDays = 0, int xpBonus = 0,
                      int tickets = 0, PartyBadgePtr badge = nullptr)
        : PartyResourceGroup(coins, powerUps, vipDays, tickets, xpBonus),
          _party(std::move(party)),
          _badge(std::move(badge)) {}

    const std::shared_ptr<Party>& party() const { return _party; }
    // The badge won, or null.
    const PartyBadgePtr& badge() const { return _badge; }

    // A badge or some amount.
    bool hasResources() const override { return _badge || PartyResourceGroup::hasResources(); }
    // The amounts' list, led by a "badge" item (amount: the badge's level) when a badge is won.
    std::vector<PartyResource> resources() const override;

private:
    std::shared_ptr<Party> _party;
    PartyBadgePtr _badge;
};

}  // namespace qx
