#pragma once

#include <optional>

#include "core/async/Future.h"
#include "platform/Signal.h"
#include "platform/InstalledSlot.h"

namespace qx {

class DailyBonus;

// What server code asks of the daily-bonus controller, which installs itself when it is created.
class IDailyBonusController {
public:
    virtual ~IDailyBonusController() = default;

    // Sets the time of the next reward (epoch seconds): arms the reward time-out and stores it.
    virtual void setNextRewardTime(double seconds) = 0;
    // The player's daily bonus: at once when the player holds one, else fetched from the server.
    virtual FuturePtr getOrFetchDailyBonusData() = 0;
    // The running day index (`fullDayIndex`) of the reward to grant now; none when nothing is due.
    virtual std::optional<int> rewardToGrantFullDayIndex() const { return std::nullopt; }
    // The time of the next reward (server seconds); -1 while not known.
    virtual double nextRewardTime() const { return -1; }

    // Dispatched after each accepted claim with the calendar held when it was sent; null by
    // default.
    virtual Signal<std::shared_ptr<DailyBonus>>* dailyBonusCollectedSignal() { return nullptr; }

    // The installed one; null while the higher class does not exist.
    static IDailyBonusController* installed() { return InstalledSlot<IDailyBonusController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IDailyBonusController* value) { InstalledSlot<IDailyBonusController>::set(value); }
};

}  // namespace qx
