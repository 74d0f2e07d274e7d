#pragma once

#include <vector>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"

namespace qx {

// What server code asks of the party service. The service implements it and installs itself
// when it is created; until then raw badges make no badges.
class IPartyService {
public:
    virtual ~IPartyService() = default;

    // The badges of a raw badge object (badge id to its record); empty when it holds none.
    virtual std::vector<PartyBadgePtr> processBadges(const Value& badges) = 0;

    // The installed one; null before it exists.
    static IPartyService* installed();
    // Installs it (nullptr removes it).
    static void install(IPartyService* service);
};

}  // namespace qx
