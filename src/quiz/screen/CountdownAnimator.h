#pragma once

#include <array>
#include <memory>
#include <utility>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The three-step countdown before the first question: plays "loading_CountdownAnimation" in a
// container, centred on the stage, shortening the moving part of each step for a playback speed
// below 1; plays the countdown sound and dispatches secondTick at the start of each step, and
// completes onFinish when the clip reaches its last frame, after which it releases everything.
class CountdownAnimator {
public:
    static constexpr const char* CLIP_NAME = "loading_CountdownAnimation";
    // The moving part of each step: its first and last frame (26 frames each).
    static constexpr std::array<std::pair<int, int>, 3> FRAMES_RANGE_TO_TWEEN{{{21, 47}, {77, 103}, {133, 159}}};
    // The frames on which steps 2 and 3 begin.
    static constexpr int STEP_2_FRAME = 60;
    static constexpr int STEP_3_FRAME = 120;

    CountdownAnimator(const std::shared_ptr<DisplayObjectContainer>& container, double scale, double y);
    ~CountdownAnimator();
    CountdownAnimator(const CountdownAnimator&) = delete;
    CountdownAnimator& operator=(const CountdownAnimator&) = delete;

    // Starts the countdown at a playback speed of 0..1 (1: as drawn).
    void beginCountDown(double playbackSpeed);
    // Stores the height and, while the clip exists, centres it on the stage again at it.
    void reposition(double y);
    // Stops watching, drops the clip, the container and the finish future, and removes every
    // listener of secondTick. A second call does nothing more.
    void cleanUp();

    // The step begun: 1, 2 or 3.
    Signal<int> secondTick;
    // Completed without a value when the countdown is over; null after cleanUp.
    FuturePtr onFinish() const { return _onFinish; }
    // The countdown clip; null before beginCountDown and after the finish.
    const MovieClipPtr& animation() const { return _animation; }
    // The last step begun, 0 before the first.
    int currentStep() const { return _step; }

private:
    void onFrame();
    void beginStep(int step);
    void startQuiz();
    void centre();

    std::weak_ptr<DisplayObjectContainer> _container;
    double _scale;
    double _y;
    MovieClipPtr _animation;
    int _framesRemoved = 0;
    int _step = 0;
    TriggerFuturePtr _onFinish;
    ScopedConnection _watch;
    Lifetime _life;  // the finish script
};

}  // namespace qx
