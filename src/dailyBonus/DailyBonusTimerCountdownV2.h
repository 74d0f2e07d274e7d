#pragma once

#include <cstdint>
#include <memory>

#include "platform/Loop.h"
#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// The clock of the daily-bonus screen that counts down to the next card: hours, minutes and
// seconds. The server clock is read once at the start; afterwards it counts ticks of 1000 ms.
// Its timer ends with the clip.
class DailyBonusTimerCountdownV2 : public MovieClip {
public:
    static constexpr const char* LINKAGE_NAME = "dailyBonus_TimerCountDownV2";
    static constexpr TimeMs TICK_MS = 1000;

    DailyBonusTimerCountdownV2();
    // A clock holding the art's children (hours, minutes, seconds).
    static std::shared_ptr<DailyBonusTimerCountdownV2> create();

    // Counts down to fromTime (server seconds); "00" everywhere and no ticking when it is past.
    void startCountdown(double fromTime);
    // Stops the ticking; the texts stay.
    void stopCountdown();
    // Whether it ticks.
    bool isRunning() const { return _timer.active(); }

private:
    void tick();
    void draw();
    void write(const char* name, std::int64_t value);

    std::int64_t _ticksSet = 0;
    std::int64_t _ticksRun = 0;
    Timer _timer;
};

}  // namespace qx
