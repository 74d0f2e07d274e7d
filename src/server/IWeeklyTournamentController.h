#pragma once

#include "platform/InstalledSlot.h"

#include <cstdint>

namespace qx {

// What server code asks of the weekly tournament. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IWeeklyTournamentController {
public:
    virtual ~IWeeklyTournamentController() = default;

    // The next weekly reset, server seconds; 0 when unknown.
    virtual double weeklyScoreResetTimestamp() const = 0;
    // Keeps a new reset time, starts its clock and plans its notification.
    virtual void setWeeklyScoreResetTimestamp(std::int64_t value) = 0;

    // The installed one; null while the higher class does not exist.
    static IWeeklyTournamentController* installed() { return InstalledSlot<IWeeklyTournamentController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IWeeklyTournamentController* value) { InstalledSlot<IWeeklyTournamentController>::set(value); }
};

}  // namespace qx
