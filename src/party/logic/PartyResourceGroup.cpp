/*
 * Sums reward amounts and derives the item list from them lazily: groupResources fills the mutable
 * cache inside a const call, and add empties it.
 */
#include "party/logic/PartyResourceGroup.h"

#include <string>

namespace qx {

void PartyResourceGroup::add(const PartyResourceGroup& other) {
    _coins += other._coins;
    _powerUps += other._powerUps;
    _vipDays += other._vipDays;
    _tickets += other._tickets;
    _xpBonus += other._xpBonus;
    // Without this the list would keep showing the old amounts; references handed out by
    // groupResources end here.
    _resources.reset();
}

const std::vector<PartyResource>& PartyResourceGroup::groupResources() const {
    if (!_resources) {
        _resources.emplace();
        const std::pair<std::string_view, int> amounts[] = {{PartyResource::COINS, _coins},
                                                            {PartyResource::POWERUPS, _powerUps},
                                                            {PartyResource::VIP_DAYS, _vipDays},
                                                            {PartyResource::TICKETS, _tickets},
                                                            {PartyResource::XP_BONUS, _xpBonus}};
        // Coins 50 and tickets 2 with the rest 0 give two items, coins then tickets.
        for (const auto& [type, amount] : amounts)
            if (amount > 0) _resources->emplace_back(std::string(type), amount);
    }
    return *_resources;
}

}  // namespace qx
