/*
 * Turns a local time into a phase (before, active or after), a state to show and the callbacks due
 * on the way. A juggler moves an animation through advance(), while a parent timeline calls
 * render() directly; both end in the same phase logic. Callbacks may kill or render the animation
 * again, so render() checks after each step whether it is still the current call.
 */
#include "platform/tween/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/JugglerCore.h"
#include "platform/tween/TimelineAnimation.h"

namespace qx {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
std::uint64_t g_nextId = 1;

// Compares ownership rather than expiry, so an owner that has already died still counts as given
// and alive() turns false.
bool guardIsSet(const Guard& g) {
    const Guard none;
    return g.owner_before(none) || none.owner_before(g);
}
}  // namespace

Animation::Animation(Timing timing, Callbacks callbacks, Guard owner)
    : _timing(timing), _callbacks(std::move(callbacks)), _id(g_nextId++), _owner(std::move(owner)) {
    _hasOwner = guardIsSet(_owner);
    _timing.delay = std::max(0.0, _timing.delay);
    _timing.duration = std::max(0.0, _timing.duration);
    _timing.repeat = std::max(-1, _timing.repeat);
}

double Animation::activeLength() const {
    const double d = cycleDuration();
    if (std::isinf(d)) return kInfinity;
    // Tested before repeat, so a zero-length cycle ends at once even when endless.
    if (d <= kEpsilon) return 0;
    if (_timing.repeat < 0) return kInfinity;
    return d * (static_cast<double>(_timing.repeat) + 1);
}

void Animation::cyclePosition(double a, bool atEnd, std::int64_t& cycle, double& local) const {
    const double d = cycleDuration();
    if (d <= kEpsilon || std::isinf(d)) {
        cycle = 0;
        local = std::isinf(d) ? a : (atEnd ? d : 0);
        return;
    }
    if (atEnd) {
        // The end must be handled apart, since dividing would give the cycle after the last. With
        // yoyo and repeat 1 the final local time is 0.
        cycle = _timing.repeat;
        local = (_timing.yoyo && (cycle & 1)) ? 0 : d;
        return;
    }
    cycle = static_cast<std::int64_t>(std::floor((a + kEpsilon) / d));  // a boundary belongs to the next cycle
    if (_timing.repeat >= 0) cycle = std::min<std::int64_t>(cycle, _timing.repeat);
    local = std::clamp(a - static_cast<double>(cycle) * d, 0.0, d);
    // With yoyo and d = 2, a = 2.5 lies 0.5 into cycle 1 and gives local time 1.5.
    if (_timing.yoyo && (cycle & 1)) local = d - local;
}

void Animation::render(double t, bool runEvents) {
    if (_killed) return;
    if (!alive()) {
        kill();
        return;
    }
    auto self = shared_from_this();  // callbacks may drop the last other reference
    const std::uint64_t gen = ++_generation;
    const double len = activeLength();
    const double a = t - delay();
    _time = t;
    // With zero length this goes straight from Before to After, and start, update and complete all
    // run in one render.
    const Phase phase = a < -kEpsilon ? Phase::Before : (a >= len - kEpsilon ? Phase::After : Phase::Active);
    const Phase prev = _phase;
    if (phase == Phase::Before) {
        // Going back before the start rearms onStart, but init() does not run again.
        _phase = Phase::Before;
        if (prev != Phase::Before && _initialized) update(0, false, false);  // back to the start values
        return;
    }
    // Keeps onComplete from running again while time moves on past the end.
    if (phase == Phase::After && prev == Phase::After) return;
    _phase = phase;
    // A nested render() raises the generation; the outer call must then stop, or it would
    // overwrite the newer state.
    const auto interrupted = [&] { return _killed || gen != _generation; };
    if (prev == Phase::Before) {
        if (!_initialized) {
            _initialized = true;
            init();
            if (interrupted()) return;
        }
        if (runEvents) invoke(_callbacks.onStart);
        if (interrupted()) return;
    }
    update(phase == Phase::After ? len : std::max(0.0, a), phase == Phase::After, runEvents);
    if (interrupted()) return;
    if (runEvents) invoke(_callbacks.onUpdate);
    if (interrupted()) return;
    // A timeline that got more steps on the way has not reached its end after all.
    if (_phase == Phase::After && runEvents) invoke(_callbacks.onComplete);
}

// With delay 1 and length 4, the results are 1 after time 0, 5 after time 1, and infinity after
// time 5.
double Animation::nextEventTime(double after) const {
    if (delay() > after + kEpsilon) return delay();
    const double end = endTime();
    return std::isfinite(end) && end > after + kEpsilon ? end : kInfinity;
}

void Animation::advance(double dt) {
    if (_reversed) {
        // Stops at the delay, the point where doneInJuggler() reports a reversed animation as
        // finished.
        render(std::max(delay(), _time - dt), true);
    } else {
        render(_time + dt, true);
    }
}

bool Animation::doneInJuggler() const {
    if (_killed) return true;
    return _reversed ? _time <= delay() + kEpsilon : completed();
}

bool Animation::alive() const { return !_hasOwner || !_owner.expired(); }

void Animation::kill() {
    if (_killed) return;
    // Set first, so a nested kill() returns at once.
    _killed = true;
    _callbacks = {};
    leaveJuggler();
}

void Animation::stopRepeating() {
    if (_timing.repeat >= 0) return;
    const double a = _time - delay();
    const double d = cycleDuration();
    const double cycle = (a <= 0 || d <= kEpsilon || std::isinf(d)) ? 0 : std::floor(a / d);
    // Seven seconds into cycles of 2 gives repeat 3, hence an end at 8. The cap keeps the cast
    // within int.
    _timing.repeat = static_cast<int>(std::min(cycle, static_cast<double>(std::numeric_limits<int>::max() - 1)));
}

void Animation::jumpToEnd() {
    if (_killed) return;
    auto self = shared_from_this();
    // Must come first: endless repetition has no finite end time to render.
    stopRepeating();
    render(endTime(), true);
}

void Animation::setJuggler(std::weak_ptr<JugglerCore> juggler, std::uint64_t slot) {
    _juggler = std::move(juggler);
    _slot = slot;
}

void Animation::leaveJuggler() {
    if (_slot == 0) return;
    auto juggler = _juggler.lock();
    // The slot is cleared before remove(), so a call coming back here finds nothing left to leave.
    const std::uint64_t slot = std::exchange(_slot, 0);
    _juggler.reset();
    if (juggler) juggler->remove(slot);
}

void Animation::detach() {
    leaveJuggler();
    if (_parent) _parent->removeChild(this);
}

const Animation* Animation::topmost() const {
    const Animation* a = this;
    while (a->_parent) a = a->_parent;
    return a;
}

void Animation::invoke(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}

}  // namespace qx
