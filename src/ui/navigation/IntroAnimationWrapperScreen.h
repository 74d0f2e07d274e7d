#pragma once

#include <memory>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

namespace qx {

class IIntroSplash;

// Wraps the start-up splash for its hand-over to the first screen: tells when its animation is
// complete and takes it off the stage with an animation.
class IntroAnimationWrapperScreen {
public:
    // The event the splash dispatches when its animation is complete.
    static constexpr const char* ANIMATION_COMPLETED = "AnimationCompleted";
    // The next screen reveals itself over the splash; the splash goes when a given future succeeds.
    static constexpr int ANIMATION_TYPE_CIRCLE_OUT = 0;
    // The splash slides out to the left.
    static constexpr int ANIMATION_TYPE_SLIDE_LEFT = 1;
    // Seconds of the slide.
    static constexpr double SLIDE_LEFT_TIME = 0.25;

    // Wraps the splash; access answers for it (the installed one by default, may be null).
    explicit IntroAnimationWrapperScreen(DisplayObjectPtr introAnimation, IIntroSplash* access = nullptr);
    ~IntroAnimationWrapperScreen();
    IntroAnimationWrapperScreen(const IntroAnimationWrapperScreen&) = delete;
    IntroAnimationWrapperScreen& operator=(const IntroAnimationWrapperScreen&) = delete;

    // Completes when the splash's animation is complete.
    FuturePtr readyFuture() const { return _animationReadyFuture; }
    // Completes when the splash has been taken off the stage.
    FuturePtr doneFuture() const { return _doneFuture; }
    // The splash's parent; the splash counts as on the stage while it has one.
    DisplayObjectContainer* parent() const;

    // Takes the splash away with that animation type; for the circle-out, once onCompleteFuture
    // succeeds (without one the splash stays).
    void removeWithAnimation(int animationType, FuturePtr onCompleteFuture = nullptr);
    // Takes the splash off the stage at once.
    void stopAnimation();

private:
    void removeIntroAnimation();

    DisplayObjectPtr _introAnimation;
    IIntroSplash* _access;
    TriggerFuturePtr _animationReadyFuture = std::make_shared<TriggerFuture>();
    TriggerFuturePtr _doneFuture = std::make_shared<TriggerFuture>();
    ScopedConnection _completed;
    Tween _slide;
    Lifetime _life;
};

}  // namespace qx
