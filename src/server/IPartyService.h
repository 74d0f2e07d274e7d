#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "platform/InstalledSlot.h"
#include "platform/Signal.h"

namespace qx {

class Party;
class PartySummary;

// What server code asks of the party service: patches of its cached parties reply (the key
// takes the value when it exists), badges made from raw badge records, the player's party
// profile and the sending of the party preferences. The service implements it and installs
// itself when it is created; until then nothing is patched and raw badges make no badges.
class IPartyService {
public:
    virtual ~IPartyService() = default;

    virtual void updateCoinBalanceCache(int value) = 0;
    virtual void updatePowerupBalanceCache(int value) = 0;
    virtual void updateTicketBalanceCache(int value) = 0;
    // The badges of a raw badge object (badge id to its record); empty when it holds none.
    virtual std::vector<PartyBadgePtr> processBadges(const Value& badges) = 0;
    // Posts the player's notified party types ("api/v3/me/update" with `userId` and
    // `liveEventTypesToNotify`), saves the shown types as their flag and applies the reply's
    // player; a failure is logged as a warning.
    virtual FuturePtr updatePartyTypesToNotifyAndDisplay() = 0;
    // The player's party level (getMyPartyData().level).
    virtual int getMyPartyLevel() = 0;
    // The player's latest badge (getMyPartyData().latestBadge): the first of the player's
    // badges, or null.
    virtual std::shared_ptr<PartyBadge> getMyLatestBadge() = 0;
    // The player's badges (getMyPartyData().badges); none by default.
    virtual std::vector<std::shared_ptr<PartyBadge>> getMyBadges() { return {}; }

    // Records that the player earned that badge (or that level of it) in this app session;
    // nothing when the player's badge record does not hold the badge yet.
    virtual void hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel = 1) {
        (void)badgeId, (void)badgeLevel;
    }
    // Whether the player won a badge new to them in this app session; false by default.
    virtual bool userhasObtainedANewBadgeThisSession() { return false; }
    // Whether a badge won in this app session can be upgraded; false by default.
    virtual bool userCanUpgradeABadgeInThisSession() { return false; }
    // Replaces the player's badges with the records (a result reply's "badges"); with
    // updateCache also in the kept reply. Nothing by default.
    virtual void updateBadgesData(const Value& records, bool updateCache = true) { (void)records, (void)updateCache; }
    // The number of completed parties whose reward waits to be claimed; 0 by default.
    virtual int numRewardsToClaim() { return 0; }
    // The first displayable party of a type the player wants to see; null by default.
    virtual std::shared_ptr<Party> getOpenPartyImInterestedIn() { return nullptr; }
    // Dispatched when the parties are reloaded; null while the service has no such signal.
    virtual Signal<>* partiesUpdatedSignal() { return nullptr; }
    // Dispatched after party summaries came from the server; null by default.
    virtual Signal<>* partySummariesUpdatedSignal() { return nullptr; }
    // Dispatched with the party after the reply of a round's finish; null by default.
    virtual Signal<const std::shared_ptr<Party>&>* partyRoundFinishedSignal() { return nullptr; }
    // The entered parties whose complete time lies ahead; none by default.
    virtual std::vector<std::shared_ptr<Party>> getMyOpenParties() { return {}; }
    // The stored party summaries of the types the player shows and wants notifications for;
    // none by default.
    virtual std::vector<std::shared_ptr<PartySummary>> getPartySummariesToNotify() { return {}; }
    // Whether displayable special-badge parties are worth promoting.
    virtual bool hasSpecialBadgePartiesToPromote() { return false; }
    // Whether displayable parties offer a grand prize the player may win.
    virtual bool hasGrandWinnerPartiesToPromote() { return false; }
    // The installed one; null while the higher class does not exist.
    static IPartyService* installed() { return InstalledSlot<IPartyService>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPartyService* value) { InstalledSlot<IPartyService>::set(value); }
};

}  // namespace qx
