#pragma once

#include "platform/InstalledSlot.h"
#include "platform/Signal.h"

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

    // Shows the party list (showPartyList), the party introduction first on the first visit;
    // with allowedToShowInterstitial, the VIP-versus-limited-parties interstitial may come first.
    virtual void openPartyList(bool allowedToShowInterstitial = false) { (void)allowedToShowInterstitial; }

    // Forgets the current party pack offer when it is the offer of that store product (bought).
    virtual void clearCurrentOfferOfProduct(const std::string& productId) { (void)productId; }

    // Whether a promotable special party's interstitial is due (once per analytics session).
    virtual bool shouldDisplaySpecialPartyInterstitial() { return false; }
    // Marks it seen for the analytics session and shows one promotable party's interstitial.
    virtual void showSpecialPartyInterstitial() {}

    // Dispatched when a party round begins; null by default.
    virtual Signal<>* partyStartedSignal() { return nullptr; }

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
