#pragma once

#include <string>

#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the arrival events (first-edition notice, tutorial, daily bonus and the others). The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class ISpecialEventScreenController {
public:
    virtual ~ISpecialEventScreenController() = default;

    // Shows the first due arrival event; nothing without an own profile.
    virtual void displaySpecialEventIfNecessary() = 0;
    // Sets the mark that the first-edition notice was shown in this run.
    virtual void setQx2OfferShown(bool shown) = 0;
    // Whether the first-edition notice was shown in this run.
    virtual bool isQx2OfferShown() const { return true; }
    // Marks the notice shown and makes it current, keeping the calling screen in the history.
    virtual void showQX2Offer() {}

    // Whether an arrival event waits to be shown (outside the tutorial).
    virtual bool hasPendingSpecialEvent() const { return false; }
    // The name of the tutorial machine's current step; empty without a machine or a step.
    virtual std::string ftueCurrentStateName() const { return {}; }
    // Ends the tutorial's home-screen shop tip step (a VIP bought from the tab it opened).
    virtual void completeShopTip() {}
    // Has the tutorial's current step show its tip again (after the screen under it was rebuilt).
    virtual void readdTip() {}

    // A daily-bonus card was claimed on the daily-bonus screen: the next card's time moves to the
    // one the server answered (a day on without one) and the calendar is fetched again.
    virtual void dailyBonusAwarded() {}

    // Destroys a running first-time-user flow.
    virtual void destroyFTUE() {}

    // The installed one; null while the higher class does not exist.
    static ISpecialEventScreenController* installed() { return InstalledSlot<ISpecialEventScreenController>::get(); }
    // Installs it (nullptr removes it).
    static void install(ISpecialEventScreenController* value) { InstalledSlot<ISpecialEventScreenController>::set(value); }
};

}  // namespace qx
