#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class MovieClip;
class TextField;

// The countdown to the weekly tournament's reset, shown in every registered countdown clip
// (children days, hours, minutes, seconds and their labels) by one repeating 1000 ms timer.
class ClockUIManager {
public:
    static constexpr int TICK_MS = 1000;

    ClockUIManager() = delete;

    // Sets the reset time (epoch seconds, 64 bits so times past 2038 hold) and syncs.
    static void initClock(std::int64_t timestamp);
    // Starts the timer (made once) and recomputes the remaining time from the device clock;
    // the displays change at the next tick.
    static void sync();
    static void registerCountdownUI(const std::shared_ptr<MovieClip>& clip);
    static void unRegisterCountdownUI(const std::shared_ptr<MovieClip>& clip);
    // Writes the remaining time into every registered clip.
    static void updateCountdownUI();
    static void registerCountdownTextfield(const std::shared_ptr<TextField>& textfield);
    static void unregisterCountdownTextfield(const std::shared_ptr<TextField>& textfield);
    // Writes the remaining-time sentence into every registered field.
    static void updateCountdownUITextfield();
    // The number of registered clips.
    static int getCount();

    static std::int64_t targetTimestamp();
    static std::int32_t days();
    static std::int32_t hours();
    static std::int32_t minutes();
    static std::int32_t seconds();
    // Whether the timer exists and ticks.
    static bool isRunning();

    // Back to program start (tests).
    static void resetInstance();

private:
    static void tick();
};

}  // namespace qx
