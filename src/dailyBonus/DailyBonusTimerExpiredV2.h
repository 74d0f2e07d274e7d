#pragma once

#include <cstdint>
#include <memory>

#include "platform/Loop.h"
#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// The clock of the daily-bonus screen that counts the time since a missed card's deadline:
// days, hours, minutes and seconds, read from the server clock at every tick of 1000 ms, for at
// most 86,400 ticks. Its timer ends with the clip.
class DailyBonusTimerExpiredV2 : public MovieClip {
public:
    static constexpr const char* LINKAGE_NAME = "dailyBonus_TimerExpiredV2";
    static constexpr TimeMs TICK_MS = 1000;
    static constexpr std::int64_t MAX_TICKS = 86400;

    DailyBonusTimerExpiredV2();
    // A clock holding the art's children (days, hours, minutes, seconds).
    static std::shared_ptr<DailyBonusTimerExpiredV2> create();

    // Counts from expirationTimestamp (server seconds).
    void startCount(double expirationTimestamp);
    // Stops the ticking; the texts stay.
    void stopCount();
    // Whether it ticks.
    bool isRunning() const { return _timer.active(); }

private:
    void tick();
    void draw();
    std::shared_ptr<TextField> field(const char* name) const;

    double _expirationMs = 0;
    std::int64_t _ticksRun = 0;
    Timer _timer;
};

}  // namespace qx
