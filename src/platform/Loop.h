#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Lifetime.h"
#include "platform/Signal.h"

namespace qx {

// Milliseconds: app-clock readings, delays and intervals.
using TimeMs = std::int64_t;

class Loop;
namespace detail {
struct LoopState;
}

// A scheduled timer; cancelled when the handle is destroyed or replaced.
class Timer {
public:
    Timer() = default;
    Timer(Timer&& o) noexcept : _state(std::move(o._state)), _id(std::exchange(o._id, 0)) {}
    Timer& operator=(Timer&& o) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { cancel(); }

    // Stops the timer; its callback no longer runs.
    void cancel();
    // Whether the timer is still scheduled (a one-shot timer ends when it fires).
    bool active() const;
    // Hands the timer to the loop: it runs as scheduled whatever happens to this handle.
    void detach() { _state.reset(); _id = 0; }

private:
    friend class Loop;
    Timer(std::weak_ptr<detail::LoopState> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
    std::weak_ptr<detail::LoopState> _state;
    std::uint64_t _id = 0;
};

// The app's one event loop: the app clock, the device's epoch clock and time-zone offset,
// one-shot and repeating timers and frame events. In virtual mode (tests, tools) time moves
// only by advance(); in system mode it follows the machine's clocks and a driver runs it.
class Loop {
public:
    enum class Mode { Virtual, System };

    explicit Loop(Mode mode = Mode::Virtual);
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    ~Loop();

    // The loop everything runs on; a fresh virtual loop until one is installed.
    static Loop& current();
    // Installs loop as the current one (nullptr restores the default).
    static void setCurrent(Loop* loop);

    Mode mode() const;

    // The app clock: milliseconds since the loop started.
    TimeMs now() const;
    // The device clock: milliseconds since the epoch.
    double epochMs() const;
    // The device's time-zone offset in minutes east of UTC.
    int timezoneOffsetMinutes() const;

    // Runs fn once after delay ms (0: on the next pass of the loop, never inside this call).
    [[nodiscard]] Timer setTimeout(TimeMs delay, std::function<void()> fn);
    // Runs fn every interval ms (at least 1) until cancelled.
    [[nodiscard]] Timer setInterval(TimeMs interval, std::function<void()> fn);
    // Runs fn once after delay ms unless owner has ended by then.
    void callLater(TimeMs delay, std::function<void()> fn, Guard owner);
    void callLater(TimeMs delay, std::function<void()> fn, const Lifetime& owner) { callLater(delay, std::move(fn), owner.guard()); }

    // Dispatched once per frame at the frame rate while it (or exitFrame) has listeners.
    Signal<>& enterFrame();
    // Dispatched at the end of each frame, once every enterFrame listener (the frame's tweens,
    // timelines and handlers) has run: where the window decides what to paint.
    Signal<>& exitFrame();
    // Frames per second; 0 stops frame events.
    void setFrameRate(double fps);
    double frameRate() const;

    // Virtual mode: moves the clocks forward by ms, running every due timer and frame in time
    // order; the clocks read each event's due time while it runs.
    void advance(TimeMs ms);
    // Virtual mode: time passes without running anything, as during busy work.
    void spend(TimeMs ms);
    // Virtual mode: runs what is due now (zero-delay timers).
    void flush() { advance(0); }
    // Virtual mode: sets the device clocks.
    void setEpochMs(double epochMs);
    void setTimezoneOffsetMinutes(int minutes);

    // Driver side: the due time of the earliest event on the app clock, if any.
    std::optional<double> nextDueTime() const;
    // Driver side: runs every event due by the system clock now.
    void runDue();
    // Driver side: called whenever the earliest due time may have changed.
    void setScheduleChanged(std::function<void()> fn);

private:
    std::shared_ptr<detail::LoopState> _state;
};

// Installs a fresh loop as the current one for as long as it lives (tests, tools).
class LoopScope {
public:
    explicit LoopScope(Loop::Mode mode = Loop::Mode::Virtual) : _loop(mode), _previous(&Loop::current()) {
        Loop::setCurrent(&_loop);
    }
    ~LoopScope() { Loop::setCurrent(_previous == &_loop ? nullptr : _previous); }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;
    Loop& loop() { return _loop; }
    Loop* operator->() { return &_loop; }

private:
    Loop _loop;
    Loop* _previous;
};

}  // namespace qx
