#pragma once

#include "platform/InstalledSlot.h"

#include <string>

namespace qx {

class Party;

// What server code asks of the party manager, which installs itself when it is created.
class IPartyManager {
public:
    virtual ~IPartyManager() = default;

    // The party rounds the player has played (the largest of the flag, the counter and the
    // cached parties); raises the flag to it when lower and updateIfDifferent is set.
    virtual int getNumPartyRoundsPlayed(bool updateIfDifferent = true) = 0;
    // The player's eligibility for the party; "SUCCESS" when the player may enter.
    virtual std::string getEligibilityForEvent(const Party& party) = 0;

    // Opens the party hub (PartyManager::showPartyList), by way of an interstitial when allowed.
    virtual void openPartyList(bool allowedToShowInterstitial) { (void)allowedToShowInterstitial; }

    // Starts the parties for the signed-in player.
    virtual void init() {}
    // At logout: stored party data removed, parties cleared, a restart at the next login.
    virtual void onLoggedOut() {}

    // The installed one; null while the higher class does not exist.
    static IPartyManager* installed() { return InstalledSlot<IPartyManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPartyManager* value) { InstalledSlot<IPartyManager>::set(value); }
};

}  // namespace qx
