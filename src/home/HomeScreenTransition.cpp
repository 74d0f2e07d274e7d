/*
 * Uncovers a container through a small state machine. readyForTransition lays the covers and a
 * circular mask, updateTransitionState gathers the two signals in either order, and onEnterFrame
 * starts the tweens once the state says ready. All endings meet in finish, which removes the
 * shapes, drops the container and completes the future that startTransition handed out.
 */
#include "home/HomeScreenTransition.h"

#include "platform/display/Graphics.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::shared_ptr<Shape> filledRect(std::uint32_t colour) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(colour);
    shape->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    shape->graphics().endFill();
    return shape;
}

}  // namespace

HomeScreenTransition::HomeScreenTransition(DisplayObjectContainer& container) : _container(&container) {}

HomeScreenTransition::~HomeScreenTransition() {
    _fade.kill();
    _grow.kill();
}

void HomeScreenTransition::readyForTransition() {
    if (!_container) return;
    _background = filledRect(0xFFFFFF);
    _foreground = filledRect(0x000000);
    _mask = std::make_shared<Shape>();
    _mask->graphics().beginFill(0xFFFFFF);
    // The radius must pass the stage's corners from its centre: on a 1024 by 768 stage it is 968,
    // while a corner lies 640 away.
    _mask->graphics().drawCircle(0, 0, UIUtils::stageHeight() + CIRCLE_EXTRA_RADIUS);
    _mask->graphics().endFill();
    _mask->setX(UIUtils::stageWidth() / 2.0);
    _mask->setY(UIUtils::stageHeight() / 2.0);
    _mask->setScaleX(0);
    _mask->setScaleY(0);
    _container->addChildAt(_background, 0);
    _container->addChild(_foreground);
    _container->addChild(_mask);
    _container->setMask(_mask);
    _transitionState = TRANSITION_STATE_INIT;
    // A timer left from an earlier call must not push the new round to ready.
    _dataWait.cancel();
    _transitionFinishedFuture = std::make_shared<TriggerFuture>();
}

FuturePtr HomeScreenTransition::startTransition() {
    if (!_transitionFinishedFuture) _transitionFinishedFuture = std::make_shared<TriggerFuture>();
    updateTransitionState(TRANSITION_STATE_PRELOADER_ANIMATION_DONE);
    return _transitionFinishedFuture;
}

void HomeScreenTransition::updateTransitionState(int newValue) {
    // The first signal is stored as it comes; only the other one then leads to ready, and a repeat
    // changes nothing. For example 2 then 1 gives 3, while 1 then 1 stays 1.
    switch (_transitionState) {
        case TRANSITION_STATE_INIT:
            _transitionState = newValue;
            if (_transitionState == TRANSITION_STATE_PRELOADER_ANIMATION_DONE && isTransitionPending())
                _dataWait = Loop::current().setTimeout(DATA_WAIT_MS, [this] {
                    if (_transitionState == TRANSITION_STATE_PRELOADER_ANIMATION_DONE)
                        _transitionState = TRANSITION_STATE_READY_TO_PLAY;
                });
            break;
        case TRANSITION_STATE_PRELOADER_ANIMATION_DONE:
            if (newValue == TRANSITION_STATE_DATA_RECEIVED) _transitionState = TRANSITION_STATE_READY_TO_PLAY;
            break;
        case TRANSITION_STATE_DATA_RECEIVED:
            if (newValue == TRANSITION_STATE_PRELOADER_ANIMATION_DONE) _transitionState = TRANSITION_STATE_READY_TO_PLAY;
            break;
        default:
            break;
    }
}

void HomeScreenTransition::onEnterFrame() {
    if (_transitionState != TRANSITION_STATE_READY_TO_PLAY) return;
    // Set before the tweens start, so that the next frame does not start them again.
    _transitionState = TRANSITION_STATE_DONE;
    startAnimation();
}

bool HomeScreenTransition::isTransitionPending() const {
    return _transitionFinishedFuture && !_transitionFinishedFuture->isComplete();
}

void HomeScreenTransition::destroy() {
    // This may arm the wait timer or reach ready. finish cancels the timer, and a later frame
    // without shapes merely runs finish again.
    updateTransitionState(TRANSITION_STATE_PRELOADER_ANIMATION_DONE);
    finish();
}

void HomeScreenTransition::startAnimation() {
    if (!_mask || !_foreground) {
        finish();
        return;
    }
    _fade = Tween::to(_foreground, COVER_FADE_TIME, {{"alpha", 0}}, {.ease = "linear", .owner = _life.guard()});
    // The growth outlasts the fade, 2 s against 0.5 s, so it carries the completion.
    _grow = Tween::to(_mask, CIRCLE_GROW_TIME, {{"scaleX", 1}, {"scaleY", 1}},
                      {.ease = "linear", .owner = _life.guard(), .onComplete = [this] { finish(); }});
}

void HomeScreenTransition::finish() {
    _dataWait.cancel();
    _fade.kill();
    _grow.kill();
    if (_container) _container->setMask(nullptr);
    for (const auto& shape : {_foreground, _background, _mask})
        if (shape && shape->parent()) shape->parent()->removeChild(shape);
    _foreground.reset();
    _background.reset();
    _mask.reset();
    _container = nullptr;
    // Completed last and through a local copy, as no member is touched once the listeners have
    // run.
    if (const TriggerFuturePtr done = _transitionFinishedFuture; done && !done->isComplete()) done->complete();
}

}  // namespace qx
