#pragma once

#include <vector>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"

namespace qx {

// What server code asks of the party service: patches of its cached parties reply (the key
// takes the value when it exists) and badges made from raw badge records. The service
// implements it and installs itself when it is created; until then nothing is patched and raw
// badges make no badges.
class IPartyService {
public:
    virtual ~IPartyService() = default;

    virtual void updateCoinBalanceCache(int value) = 0;
    virtual void updatePowerupBalanceCache(int value) = 0;
    virtual void updateTicketBalanceCache(int value) = 0;
    // The badges of a raw badge object (badge id to its record); empty when it holds none.
    virtual std::vector<PartyBadgePtr> processBadges(const Value& badges) = 0;

    // The installed one; null while the higher class does not exist.
    static IPartyService* installed();
    // Installs it (nullptr removes it).
    static void install(IPartyService* value);
};

}  // namespace qx
