#pragma once

#include <memory>

#include "core/async/Future.h"

namespace qx {

class PartyBadge;

// What server code asks of the party service: patches of its cached parties reply (the key
// takes the value when it exists), the player's party profile and the sending of the party
// preferences. The service installs itself when it is created.
class IPartyService {
public:
    virtual ~IPartyService() = default;

    virtual void updateCoinBalanceCache(int value) = 0;
    virtual void updatePowerupBalanceCache(int value) = 0;
    virtual void updateTicketBalanceCache(int value) = 0;

    // Posts the player's notified party types ("api/v3/me/update" with `userId` and
    // `liveEventTypesToNotify`), saves the shown types as their flag and applies the reply's
    // player; a failure is logged as a warning.
    virtual FuturePtr updatePartyTypesToNotifyAndDisplay() = 0;
    // The player's party level (getMyPartyData().level).
    virtual int getMyPartyLevel() = 0;
    // The player's latest badge (getMyPartyData().latestBadge): the first of the player's
    // badges, or null.
    virtual std::shared_ptr<PartyBadge> getMyLatestBadge() = 0;

    // The installed one; null while the higher class does not exist.
    static IPartyService* installed();
    // Installs it (nullptr removes it).
    static void install(IPartyService* value);
};

}  // namespace qx
