#pragma once

#include <optional>
#include <vector>

#include "party/logic/PartyResource.h"

namespace qx {

// A bundle of reward amounts: coins, power-ups, VIP days, tickets and XP bonus. Its resource list
// holds one item per amount above 0, built on first request and kept until add changes the
// amounts.
class PartyResourceGroup {
public:
    explicit PartyResourceGroup(int coins = 0, int powerUps = 0, int vipDays = 0, int tickets = 0, int xpBonus = 0)
        : _coins(coins), _powerUps(powerUps), _vipDays(vipDays), _tickets(tickets), _xpBonus(xpBonus) {}
    virtual ~PartyResourceGroup() = default;
    PartyResourceGroup(const PartyResourceGroup&) = default;
    PartyResourceGroup& operator=(const PartyResourceGroup&) = default;

    int coins() const { return _coins; }
    int powerUps() const { return _powerUps; }
    int vipDays() const { return _vipDays; }
    int tickets() const { return _tickets; }
    int xpBonus() const { return _xpBonus; }

    // Whether the resource list is not empty.
    virtual bool hasResources() const { return !groupResources().empty(); }
    // A copy of the resource list: coins, power-ups, VIP days, tickets, XP bonus, each above 0.
    virtual std::vector<PartyResource> resources() const { return groupResources(); }
    // Adds the other group's five amounts to these.
    void add(const PartyResourceGroup& other);

protected:
    // The kept resource list of the amounts.
    const std::vector<PartyResource>& groupResources() const;

private:
    int _coins;
    int _powerUps;
    int _vipDays;
    int _tickets;
    int _xpBonus;
    mutable std::optional<std::vector<PartyResource>> _resources;
};

}  // namespace qx
