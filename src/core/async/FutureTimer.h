#pragma once

#include "core/async/Future.h"
#include "platform/Loop.h"

namespace qx {

class FutureTimer;
using FutureTimerPtr = std::shared_ptr<FutureTimer>;

// A future that succeeds with null once an interval in milliseconds has run on the app clock.
// pause keeps the remaining time; stop completes a running timer at once.
class FutureTimer : public Future {
public:
    explicit FutureTimer(double time) : _time(time) {}

    // A new timer of that interval, already started.
    static FutureTimerPtr delay(double time);

    // Starts, or after a pause resumes, the countdown of the remaining time.
    void start();
    // Stops the countdown and keeps the remaining time.
    void pause();
    // Ends a running timer at once, succeeding with null.
    void stop();

    // The time still to run, in milliseconds.
    double time() const { return _time; }
    // Whether the countdown runs.
    bool running() const { return _pid.active(); }

private:
    void finish();

    double _time;
    bool _started = false;
    TimeMs _lastStartTime = 0;
    Timer _pid;
};

// The same timer under the name the app's utilities use.
using TimerFuture = FutureTimer;

}  // namespace qx
