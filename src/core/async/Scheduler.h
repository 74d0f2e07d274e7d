#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// Runs queued pieces of work on a repeating timer, as many per tick as fit into half a frame,
// so that heavy but divisible work does not freeze the display.
class Scheduler {
public:
    static constexpr double FRAME_TIME_ALLOCATION_RATE = 0.5;

    // Appends a work item, optionally named (see cancelByName) and owned (skipped once the
    // owner has ended).
    static void schedule(std::function<void()> fn, std::optional<std::string> name = std::nullopt);
    static void schedule(std::function<void()> fn, std::optional<std::string> name, Guard owner);
    // Removes every queued item of that name; no name removes the unnamed items.
    static void cancelByName(const std::optional<std::string>& name);

    // The shared scheduler, created at first use.
    static Scheduler& instance();
    // Drops the shared scheduler and its queue (tests).
    static void resetInstance();

    // The number of queued items.
    std::size_t size() const { return _works.size(); }

    Scheduler();

private:
    struct Work {
        std::function<void()> fn;
        std::optional<std::string> name;
        Guard owner;
        bool hasOwner = false;
    };

    void tick();

    double _frameRate;
    Timer _timer;
    std::deque<Work> _works;
};

}  // namespace qx
