/*
 * Measures progress by the loop's clock on each frame and tells two signals at their own frame
 * intervals. Pauses are left out of the elapsed time, and reset() clears the paused time and frame
 * count, which start() leaves as they are.
 */
#include "quiz/screen/ProgressTimer.h"

#include <algorithm>

#include "platform/Loop.h"

namespace qx {
namespace {

double now() { return static_cast<double>(Loop::current().now()); }

}  // namespace

ProgressTimer::ProgressTimer(double timerDurationInMs) : _duration(timerDurationInMs) {}

void ProgressTimer::start() {
    _stopped = false;
    _paused = false;
    _startTime = now();
    listenToFrames();
}

void ProgressTimer::stop() {
    _frames.disconnect();
    _stopped = true;
    _paused = false;
}

void ProgressTimer::pause() {
    if (_stopped || _paused) return;
    _frames.disconnect();
    _pauseTime = now();
    _paused = true;
}

void ProgressTimer::resume() {
    if (_stopped || !_paused) return;
    // Started at 1000 and paused from 3000 to 5000, the timer shows 6000 - 1000 - 2000 = 3000
    // elapsed at 6000.
    _pausedTime += now() - _pauseTime;
    _paused = false;
    listenToFrames();
}

void ProgressTimer::reset() {
    _frames.disconnect();
    _paused = false;
    _frameCount = 0;
    _progress = 0;
    _startTime = 0;
    _pauseTime = 0;
    _pausedTime = 0;
}

void ProgressTimer::destroy() {
    _frames.disconnect();
    progressBarUpdate.removeAll();
    longAnswerUpdate.removeAll();
}

void ProgressTimer::listenToFrames() { _frames = Loop::current().enterFrame().add([this] { onFrame(); }); }

void ProgressTimer::onFrame() {
    const double elapsed = now() - _startTime - _pausedTime;
    // A duration of 0 or less counts as finished on the first frame.
    _progress = _duration > 0 ? std::min(1.0, elapsed / _duration) : 1.0;
    const bool finished = _progress >= 1;
    // Stopping before the signals go out lets a listener call start() without having it undone
    // here.
    if (finished) stop();
    ++_frameCount;
    // The last frame is reported even when its count is no multiple of the interval.
    const bool bar = finished || _frameCount % PROGRESS_BAR_UPDATE_FRAMES == 0;
    const bool hold = finished || _frameCount % LONG_ANSWER_UPDATE_FRAMES == 0;
    if (bar && progressBarUpdate.numListeners() > 0) progressBarUpdate.dispatch();
    if (hold && longAnswerUpdate.numListeners() > 0) longAnswerUpdate.dispatch();
}

}  // namespace qx
