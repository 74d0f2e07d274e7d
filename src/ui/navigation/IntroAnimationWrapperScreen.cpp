/*
 * Turns the splash's completion event and its removal into two futures. The ready future completes
 * at construction if the splash has already finished, otherwise on its event. Each way of removal
 * ends in removeIntroAnimation, which completes the done future.
 */
#include "ui/navigation/IntroAnimationWrapperScreen.h"

#include "platform/Event.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IIntroSplash.h"

namespace qx {

IntroAnimationWrapperScreen::IntroAnimationWrapperScreen(DisplayObjectPtr introAnimation, IIntroSplash* access)
    : _introAnimation(std::move(introAnimation)), _access(access ? access : IIntroSplash::installed()) {
    if (_access && _access->animationIsComplete()) {
        _animationReadyFuture->complete();
    } else if (_introAnimation) {
        // The handler holds the future itself and not the wrapper, and stops the event from
        // reaching later listeners.
        auto ready = _animationReadyFuture;
        _completed = _introAnimation->addEventListener(
            ANIMATION_COMPLETED,
            [ready](Event& event) {
                ready->complete();
                event.stopImmediatePropagation();
            },
            _life);
    }
}

// Kills a running slide, so its completion cannot call into a destroyed wrapper.
IntroAnimationWrapperScreen::~IntroAnimationWrapperScreen() { _slide.kill(); }

DisplayObjectContainer* IntroAnimationWrapperScreen::parent() const {
    return _introAnimation ? _introAnimation->parent() : nullptr;
}

void IntroAnimationWrapperScreen::removeWithAnimation(int animationType, FuturePtr onCompleteFuture) {
    if (_access) _access->prepareForTransitionOut(animationType);
    if (animationType == ANIMATION_TYPE_CIRCLE_OUT) {
        if (!onCompleteFuture) return;
        const Guard alive = _life.guard();
        onCompleteFuture->onSuccess([this, alive] {
            if (!alive.expired()) removeIntroAnimation();
        });
    } else if (animationType == ANIMATION_TYPE_SLIDE_LEFT && _introAnimation) {
        // The target lies 200 beyond a full stage width: on a stage 400 wide, x runs to -600.
        _slide = Tween::to(_introAnimation, SLIDE_LEFT_TIME, {{"x", -UIUtils::stageWidth() - 200.0}},
                           {.ease = "linear", .owner = _life.guard(), .onComplete = [this] { removeIntroAnimation(); }});
    }
}

void IntroAnimationWrapperScreen::stopAnimation() {
    _slide.kill();
    removeIntroAnimation();
}

// The splash leaves its parent before the future completes, so those waiting find it gone.
void IntroAnimationWrapperScreen::removeIntroAnimation() {
    UIUtils::removeFromParent(_introAnimation);
    _doneFuture->complete();
}

}  // namespace qx
