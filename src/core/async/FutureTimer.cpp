/*
 * Counts down on the loop's timer and completes with null. Each start waits for what _time still
 * holds, and pause subtracts the part already run: 1000 ms paused after 300 leaves 700 for the
 * next start.
 */
#include "core/async/FutureTimer.h"

#include <cmath>

namespace qx {

FutureTimerPtr FutureTimer::delay(double time) {
    auto t = std::make_shared<FutureTimer>(time);
    t->start();
    return t;
}

void FutureTimer::start() {
    if (isComplete()) return;
    Loop& loop = Loop::current();
    _started = true;
    _lastStartTime = loop.now();
    auto me = std::static_pointer_cast<FutureTimer>(self());
    // Rounds up so the timer does not end early: 12.3 waits 13 ms, and a negative time waits 0.
    const auto wait = static_cast<TimeMs>(std::ceil(std::max(0.0, _time)));
    // The first tick ends the timer; the loop keeps it alive until then.
    _pid = loop.setTimeout(wait, [me] { me->finish(); });
}

void FutureTimer::pause() {
    if (!_started || !_pid.active()) return;
    const double elapsed = static_cast<double>(Loop::current().now() - _lastStartTime);
    if (elapsed < 0) return;
    if (elapsed >= _time) stop();
    _time -= elapsed;
    _pid.cancel();
    _lastStartTime = 0;
}

void FutureTimer::stop() {
    if (!_started || !_pid.active()) return;
    finish();
}

void FutureTimer::finish() {
    // Cancelling may release the loop's callback, which can hold the last reference to this timer.
    auto keepAlive = self();
    _pid.cancel();
    _lastStartTime = 0;
    _complete(Value());
}

}  // namespace qx
