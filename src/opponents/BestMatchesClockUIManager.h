#pragma once

#include <cstdint>
#include <memory>

#include "server/IBestMatchesClockUIManager.h"

namespace qx {

class DisplayObjectContainer;

// The one countdown to the server's next renewal of the best matches: once it has a target it
// ticks every second for the rest of the run, writes the time left into every registered clock
// clip (text fields "hours", "minutes", "seconds" and "description") and, when the time is up,
// asks the challenge controller for the new list. All state is static; the game object keeps
// its Service ("bestMatchesClockUIManager"), which installs it for the server layer.
class BestMatchesClockUIManager {
public:
    static constexpr int TICK_MS = 1000;
    using Clip = std::shared_ptr<DisplayObjectContainer>;

    BestMatchesClockUIManager() = delete;

    // Sets the target (seconds since the epoch) and synchronises.
    static void initClock(std::int32_t timestamp);
    // Recomputes the time left from the device clock; starts the timer when it is not running.
    static void sync();

    static void registerBestMatchesClockUI(const Clip& clip);
    static void unRegisterBestMatchesClockUI(const Clip& clip);
    // Writes the time left into every registered clip.
    static void updateBestMatchesClockUI();
    // The registered clips.
    static int getCount();

    // -1 before a target arrives.
    static std::int32_t targetTime();
    static bool isTimerRunning();
    static int hours();
    static int minutes();
    static int seconds();

    // Back to program start: no target, no timer, no clips.
    static void resetInstance();

    // The server layer's view of the clock, installed while it lives.
    class Service : public IBestMatchesClockUIManager {
    public:
        Service();
        ~Service() override;
        Service(const Service&) = delete;
        Service& operator=(const Service&) = delete;
        void initClock(double timestamp) override;
        void sync() override { BestMatchesClockUIManager::sync(); }
    };

private:
    static void onTick();
    static void writeClip(DisplayObjectContainer& clip);
};

}  // namespace qx
