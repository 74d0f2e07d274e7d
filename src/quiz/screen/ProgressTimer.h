#pragma once

#include "platform/Connection.h"
#include "platform/Signal.h"

namespace qx {

// The answer clock of a question: the share of its window elapsed, on the app's monotonic
// millisecond clock, looked at once per display frame, less the paused time. Listeners of
// progressBarUpdate hear every 10th frame and those of longAnswerUpdate every 2nd; on the frame
// on which progress reaches 1 the timer stops and both signals are dispatched whatever the
// frame, so each listener sees the final 1 exactly once.
class ProgressTimer {
public:
    static constexpr int PROGRESS_BAR_UPDATE_FRAMES = 10;
    static constexpr int LONG_ANSWER_UPDATE_FRAMES = 2;

    explicit ProgressTimer(double timerDurationInMs);
    ~ProgressTimer() = default;
    ProgressTimer(const ProgressTimer&) = delete;
    ProgressTimer& operator=(const ProgressTimer&) = delete;

    // Takes the start time and evaluates every frame from now on.
    void start();
    // No further frames are evaluated; sets the stopped flag; nothing is dispatched.
    void stop();
    // On a running timer: stops evaluating frames and notes the time.
    void pause();
    // On a paused running timer: counts the pause as paused time and evaluates frames again.
    void resume();
    // Counter, progress and times back to 0; the stopped flag and the listeners stay; the timer
    // does not run until start.
    void reset();
    // Stops and removes every listener of both signals; the timer is not used afterwards.
    void destroy();

    // The share of the duration elapsed, at most 1.
    double progress() const { return _progress; }
    bool isStopped() const { return _stopped; }
    // The frames evaluated since construction or the last reset.
    int frameCount() const { return _frameCount; }

    Signal<> progressBarUpdate;
    Signal<> longAnswerUpdate;

private:
    void listenToFrames();
    void onFrame();

    double _duration;
    double _startTime = 0;
    double _pauseTime = 0;
    double _pausedTime = 0;
    double _progress = 0;
    int _frameCount = 0;
    bool _stopped = true;
    bool _paused = false;
    ScopedConnection _frames;
};

}  // namespace qx
