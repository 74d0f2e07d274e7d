#pragma once

#include <memory>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"

namespace qx {

// The reveal of the home screen over the start-up intro: a growing circle uncovers the screen
// while a black cover fades. It waits for both the end of the intro animation and the screen's
// first data (in either order) and starts on the next frame; its future succeeds when it ends.
// Data that has not come 5 s after the intro ended no longer holds the black cover over home.
class HomeScreenTransition {
public:
    static constexpr int TRANSITION_STATE_INIT = 0;
    static constexpr int TRANSITION_STATE_PRELOADER_ANIMATION_DONE = 1;
    static constexpr int TRANSITION_STATE_DATA_RECEIVED = 2;
    static constexpr int TRANSITION_STATE_READY_TO_PLAY = 3;
    static constexpr int TRANSITION_STATE_DONE = 4;
    // Seconds: the cover's fade and the circle's growth.
    static constexpr double COVER_FADE_TIME = 0.5;
    static constexpr double CIRCLE_GROW_TIME = 2;
    // The circle's radius beyond the stage height, pixels.
    static constexpr double CIRCLE_EXTRA_RADIUS = 200;
    // After the intro is done, the reveal waits this long for data, then plays without it.
    static constexpr TimeMs DATA_WAIT_MS = 5000;

    // The reveal of container (the home screen, which owns it).
    explicit HomeScreenTransition(DisplayObjectContainer& container);
    ~HomeScreenTransition();
    HomeScreenTransition(const HomeScreenTransition&) = delete;
    HomeScreenTransition& operator=(const HomeScreenTransition&) = delete;

    // Covers the container (nothing of it shows) and makes a new future.
    void readyForTransition();
    // The intro animation is done; the reveal's future.
    FuturePtr startTransition();
    void updateTransitionState(int newValue);
    // Starts the animation on the frame after both waits ended.
    void onEnterFrame();
    // A future exists and is not complete.
    bool isTransitionPending() const;
    // Ends the reveal at once.
    void destroy();

    int transitionState() const { return _transitionState; }
    const std::shared_ptr<Shape>& introAnimationBackground() const { return _background; }
    const std::shared_ptr<Shape>& introAnimationForeground() const { return _foreground; }
    const std::shared_ptr<Shape>& introAnimationMask() const { return _mask; }

private:
    void startAnimation();
    void finish();

    int _transitionState = TRANSITION_STATE_INIT;
    TriggerFuturePtr _transitionFinishedFuture;
    std::shared_ptr<Shape> _background;
    std::shared_ptr<Shape> _foreground;
    std::shared_ptr<Shape> _mask;
    DisplayObjectContainer* _container;
    Tween _fade;
    Tween _grow;
    Timer _dataWait;
    Lifetime _life;
};

}  // namespace qx
