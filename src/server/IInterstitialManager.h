#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the interstitial definitions. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IInterstitialManager {
public:
    virtual ~IInterstitialManager() = default;

    // Takes the server's interstitial list for the player's VIP state.
    virtual void updateInterstitialsFromBackend(const Value& interstitials, bool isVip) = 0;
    // The ad zone ids from the params of the \"ad\" interstitial.
    virtual Value getInterstitialZoneIds() = 0;
    // Records that the player followed the product's own account when login is that account.
    virtual void onFollowUs(const std::string& login) = 0;
    // Records that the interstitial of that id was shown (its display history).
    virtual void onDisplayed(const std::string& interstitialId) { (void)interstitialId; }
    // How many times the interstitial of that id was displayed.
    virtual int getTimesDisplayed(const std::string& interstitialId) {
        (void)interstitialId;
        return 0;
    }
    // Not displayed within the last 7 days and fewer than 3 times.
    virtual bool getSatisfiesTimeCondition(const std::string& interstitialId) {
        (void)interstitialId;
        return false;
    }
    // Records in the stored history that the player shuffled with a power-up.
    virtual void onShuffle() {}

    // The installed one; null while the higher class does not exist.
    static IInterstitialManager* installed() { return InstalledSlot<IInterstitialManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IInterstitialManager* value) { InstalledSlot<IInterstitialManager>::set(value); }
};

}  // namespace qx
