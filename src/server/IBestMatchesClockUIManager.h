#pragma once

#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the best-match renewal clock. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IBestMatchesClockUIManager {
public:
    virtual ~IBestMatchesClockUIManager() = default;

    // Sets the renewal time (seconds) and synchronises the displays.
    virtual void initClock(double timestamp) = 0;
    // Recomputes the remaining time from the device clock.
    virtual void sync() {}

    // The installed one; null while the higher class does not exist.
    static IBestMatchesClockUIManager* installed() { return InstalledSlot<IBestMatchesClockUIManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IBestMatchesClockUIManager* value) { InstalledSlot<IBestMatchesClockUIManager>::set(value); }
};

}  // namespace qx
