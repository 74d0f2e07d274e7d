#include "platform/Loop.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <queue>
#include <unordered_map>
#include <vector>

namespace qx {
namespace detail {

struct TimerEntry {
    TimeMs due;
    std::uint64_t seq;
    std::uint64_t id;
    bool operator>(const TimerEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

struct TimerData {
    std::function<void()> fn;
    TimeMs interval = 0;
    bool repeat = false;
    Guard guard;
    bool hasGuard = false;
    TimeMs due = 0;
};

struct LoopState {
    Loop::Mode mode;
    // virtual clocks
    TimeMs virtualNow = 0;
    double epochBase = 1767225600000.0;  // 2026-01-01T00:00:00Z
    int tzOffset = 0;
    // system clocks
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    std::priority_queue<TimerEntry, std::vector<TimerEntry>, std::greater<>> heap;
    std::unordered_map<std::uint64_t, TimerData> timers;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;

    Signal<> enterFrame;
    Signal<> exitFrame;
    double fps = 60;
    double frameBase = 0;         // the app clock when the rate was set
    std::int64_t frameIndex = 1;  // the next frame is due at frameBase + frameIndex * period
    std::function<void()> scheduleChanged;
    static constexpr double kEpsilon = 1e-6;

    double nextFrameDue() const { return frameBase + static_cast<double>(frameIndex) * period(); }
    // Moves the next frame past time t without running the frames in between.
    void skipFramesThrough(double t) {
        if (fps <= 0) return;
        const auto k = static_cast<std::int64_t>(std::floor((t - frameBase) / period() + kEpsilon)) + 1;
        frameIndex = std::max(frameIndex, k);
    }

    TimeMs now() const {
        if (mode == Loop::Mode::Virtual) return virtualNow;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    double period() const { return fps > 0 ? 1000.0 / fps : 0; }

    void changed() {
        if (scheduleChanged) scheduleChanged();
    }

    std::uint64_t schedule(TimeMs delay, std::function<void()> fn, bool repeat, Guard guard, bool hasGuard) {
        const std::uint64_t id = nextId++;
        TimerData d;
        d.fn = std::move(fn);
        d.repeat = repeat;
        d.interval = repeat ? std::max<TimeMs>(1, delay) : std::max<TimeMs>(0, delay);
        d.guard = std::move(guard);
        d.hasGuard = hasGuard;
        d.due = now() + d.interval;
        heap.push({d.due, nextSeq++, id});
        timers.emplace(id, std::move(d));
        changed();
        return id;
    }

    // Drops cancelled entries from the top of the heap.
    const TimerEntry* topTimer() {
        while (!heap.empty()) {
            const auto& top = heap.top();
            auto it = timers.find(top.id);
            if (it != timers.end() && it->second.due == top.due) return &top;
            heap.pop();
        }
        return nullptr;
    }

    bool framesWanted() const { return fps > 0 && (enterFrame.numListeners() > 0 || exitFrame.numListeners() > 0); }

    void runTimer(const TimerEntry entry) {
        heap.pop();
        auto it = timers.find(entry.id);
        if (it == timers.end()) return;
        TimerData& d = it->second;
        if (!guardAlive(d.hasGuard, d.guard)) {
            timers.erase(it);
            return;
        }
        std::function<void()> fn;
        if (d.repeat) {
            d.due = entry.due + d.interval;
            if (mode == Loop::Mode::System) d.due = std::max(d.due, now());
            heap.push({d.due, nextSeq++, entry.id});
            fn = d.fn;  // the timer may cancel itself while it runs
        } else {
            fn = std::move(d.fn);
            timers.erase(it);
        }
        fn();
    }

    void runFrame() {
        ++frameIndex;
        enterFrame.dispatch();
        exitFrame.dispatch();
    }
};

}  // namespace detail

namespace {
Loop* g_current = nullptr;
Loop& defaultLoop() {
    static Loop loop(Loop::Mode::Virtual);
    return loop;
}
}  // namespace

Timer& Timer::operator=(Timer&& o) noexcept {
    if (this != &o) {
        cancel();
        _state = std::move(o._state);
        _id = std::exchange(o._id, 0);
    }
    return *this;
}

void Timer::cancel() {
    if (auto s = _state.lock()) {
        if (s->timers.erase(_id) > 0) s->changed();
    }
    _state.reset();
    _id = 0;
}

bool Timer::active() const {
    auto s = _state.lock();
    return s && s->timers.count(_id) > 0;
}

Loop::Loop(Mode mode) : _state(std::make_shared<detail::LoopState>()) {
    _state->mode = mode;
    _state->fps = 60;
}

Loop::~Loop() {
    if (g_current == this) g_current = nullptr;
}

Loop& Loop::current() { return g_current ? *g_current : defaultLoop(); }

void Loop::setCurrent(Loop* loop) { g_current = loop; }

Loop::Mode Loop::mode() const { return _state->mode; }

TimeMs Loop::now() const { return _state->now(); }

double Loop::epochMs() const {
    if (_state->mode == Mode::Virtual) return _state->epochBase + static_cast<double>(_state->virtualNow);
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

int Loop::timezoneOffsetMinutes() const {
    if (_state->mode == Mode::Virtual) return _state->tzOffset;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

Timer Loop::setTimeout(TimeMs delay, std::function<void()> fn) {
    return Timer(_state, _state->schedule(delay, std::move(fn), false, Guard(), false));
}

Timer Loop::setInterval(TimeMs interval, std::function<void()> fn) {
    return Timer(_state, _state->schedule(interval, std::move(fn), true, Guard(), false));
}

void Loop::callLater(TimeMs delay, std::function<void()> fn, Guard owner) {
    _state->schedule(delay, std::move(fn), false, std::move(owner), true);
}

Signal<>& Loop::enterFrame() { return _state->enterFrame; }

Signal<>& Loop::exitFrame() { return _state->exitFrame; }

void Loop::setFrameRate(double fps) {
    _state->fps = std::max(0.0, fps);
    _state->frameBase = static_cast<double>(now());
    _state->frameIndex = 1;
    _state->changed();
}

double Loop::frameRate() const { return _state->fps; }

std::optional<double> Loop::nextDueTime() const {
    auto& s = *_state;
    std::optional<double> due;
    if (auto* t = s.topTimer()) due = static_cast<double>(t->due);
    if (s.framesWanted() && (!due || s.nextFrameDue() < *due)) due = s.nextFrameDue();
    return due;
}

void Loop::advance(TimeMs ms) {
    auto state = _state;
    auto& s = *state;
    if (s.mode != Mode::Virtual) return;
    const TimeMs target = s.virtualNow + std::max<TimeMs>(0, ms);
    const double limit = static_cast<double>(target) + detail::LoopState::kEpsilon;
    for (;;) {
        const detail::TimerEntry* t = s.topTimer();
        const bool frames = s.framesWanted();
        // Nobody listens: keep the frame grid without running empty frames.
        if (!frames) s.skipFramesThrough(static_cast<double>(target));
        const double frameDue = s.nextFrameDue();
        const bool timerFirst = t && (!frames || static_cast<double>(t->due) <= frameDue + detail::LoopState::kEpsilon);
        if (timerFirst) {
            if (t->due > target) break;
            s.virtualNow = std::max(s.virtualNow, t->due);
            s.runTimer(*t);
        } else if (frames) {
            if (frameDue > limit) break;
            s.virtualNow = std::max(s.virtualNow, static_cast<TimeMs>(std::ceil(frameDue - detail::LoopState::kEpsilon)));
            s.runFrame();
        } else {
            break;
        }
    }
    s.virtualNow = std::max(s.virtualNow, target);
}

void Loop::spend(TimeMs ms) {
    if (_state->mode == Mode::Virtual) _state->virtualNow += std::max<TimeMs>(0, ms);
}

void Loop::setEpochMs(double epochMs) { _state->epochBase = epochMs - static_cast<double>(_state->virtualNow); }

void Loop::setTimezoneOffsetMinutes(int minutes) { _state->tzOffset = minutes; }

void Loop::runDue() {
    auto state = _state;
    auto& s = *state;
    const TimeMs now = s.now();
    const std::uint64_t seqLimit = s.nextSeq;  // what this pass schedules waits for the next one
    while (const detail::TimerEntry* t = s.topTimer()) {
        if (t->due > now || t->seq >= seqLimit) break;
        s.runTimer(*t);
    }
    if (s.framesWanted() && s.nextFrameDue() <= static_cast<double>(now)) s.runFrame();
    // Late or unheard frames are skipped rather than run back to back.
    s.skipFramesThrough(static_cast<double>(now));
}

void Loop::setScheduleChanged(std::function<void()> fn) { _state->scheduleChanged = std::move(fn); }

}  // namespace qx
