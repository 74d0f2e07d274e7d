/*
 * Moves the app from one screen to the next, one change at a time. A request enters through
 * initAnimation and is either queued or handed to carryOut, which finishes an animation still
 * running, runs the screens' preparation steps and then cuts or starts the tweens. Both ways end
 * in completeTransition, reached directly for a cut and through completeAfterAnimation for tweens.
 * The flag _initAnimationInternalInProgress is up during set-up and completion, so requests made
 * by listeners or screens in that time wait until drainQueue takes them in order.
 */
#include "ui/screens/transitions/ScreenAnimator.h"

#include "core/value/ClassName.h"
#include "platform/display/Graphics.h"
#include "platform/display/Matrix.h"
#include "platform/display/Stage.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/UnstackableScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/screens/transitions/ScreenAnimatorEvent.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

namespace {

constexpr std::uint32_t BACKDROP_COLOR = 0xFFFFFF;
constexpr std::uint32_t SHADOW_COLOR = 0x0060D1;
constexpr const char* EASE = "quadOut";

void setQuality(const std::string& quality) {
    if (auto stage = UIUtils::stage()) stage->setQuality(quality);
}

// Clears first, because the same sprite is drawn again for each animated change and the old
// rectangle would otherwise stay under the new one.
void drawBackdrop(Sprite& backdrop, std::uint32_t color, double width, double height) {
    backdrop.graphics().clear();
    backdrop.graphics().beginFill(color);
    backdrop.graphics().drawRect(0, 0, width, height);
    backdrop.graphics().endFill();
}

}  // namespace

ScreenAnimator::ScreenAnimator()
    : _stageWidth(UIUtils::stageWidth()),
      _stageHeight(UIUtils::stageHeight()),
      _screenAnimationEnabled(!UIUtils::shouldCutScreenTransition()) {
    drawBackdrop(*_slideTransitionBackground, BACKDROP_COLOR, _stageWidth, _stageHeight);
    auto& g = _slideTransitionShadow->graphics();
    // The alpha stays at 0.3 up to ratio 230 of 255, about 90% of the width, then rises to 0.45 at
    // the right edge. That edge is the one startSlide keeps against the front screen.
    g.beginGradientFill(GradientType::Linear, {SHADOW_COLOR, SHADOW_COLOR, SHADOW_COLOR}, {0.3, 0.3, 0.45},
                        {0, 230, 255}, Matrix::gradientBox(_stageWidth, _stageHeight));
    g.drawRect(0, 0, _stageWidth, _stageHeight);
    g.endFill();
}

// The completion callbacks capture this, so the tweens are stopped before the members go.
ScreenAnimator::~ScreenAnimator() {
    _currentScreenTween.kill();
    _previousScreenTween.kill();
    _shadowTween.kill();
}

// The shadow's tween is not counted: it runs as long as the two screen tweens and decides nothing.
bool ScreenAnimator::isAnimating() const { return _currentScreenTween.isActive() || _previousScreenTween.isActive(); }

void ScreenAnimator::initAnimation(const std::shared_ptr<DisplayObjectContainer>& currentScreen,
                                   const std::shared_ptr<DisplayObjectContainer>& previousScreen, int transition,
                                   bool keepPreviousScreen, bool navigatingBack) {
    InitAnimationArguments args{currentScreen, previousScreen, transition, keepPreviousScreen, navigatingBack};
    // Set-up or completion is further up the call stack here, so starting another change now would
    // overwrite the screens it is still working on.
    if (_initAnimationInternalInProgress) {
        _initAnimationArguments.push_back(std::move(args));
        return;
    }
    carryOut(std::move(args));
}

void ScreenAnimator::carryOut(InitAnimationArguments args) {
    // Returns before the flag is raised and the back key is blocked, so a request without an
    // arriving screen leaves no state behind.
    if (!args.currentScreen) return;
    // Forces the keep flag for this screen, so completeTransition does not destroy it unless it is
    // also an UnstackableScreen.
    if (args.previousScreen && ClassName::implements(*args.previousScreen, "PvpListScreen"))
        args.keepPreviousScreen = true;
    _initAnimationInternalInProgress = true;
    if (!_screenAnimationEnabled) args.transition = TRANSITION_CUT;
    NativeApplicationBackButtonUtil::setTransitionInProgress(true);

    // Must come before the members below are assigned: completeTransition works on _currentScreen
    // and _previousScreen, which still name the interrupted change. Its leaving screen is thus
    // removed and its event sent before the new change begins.
    if (_currentScreenTween.isActive() || _previousScreenTween.isActive()) {
        _currentScreenTween.kill();
        _previousScreenTween.kill();
        _shadowTween.kill();
        completeTransition();
        // That completion unblocked the back key; this request keeps it blocked until its own.
        NativeApplicationBackButtonUtil::setTransitionInProgress(true);
    }

    _currentScreen = args.currentScreen;
    _previousScreen = args.previousScreen;
    _transition = args.transition;
    _keepPreviousScreen = args.keepPreviousScreen;
    _navigatingBack = args.navigatingBack;

    auto arriving = _currentScreen;
    if (auto* leaving = dynamic_cast<ITransitionScreen*>(_previousScreen.get())) leaving->prepareForTransitionOut();
    if (auto* step = dynamic_cast<ITransitionScreen*>(arriving.get())) step->prepareForTransitionIn();

    // Without a leaving screen there is nothing to move against, so a push or slide is also done
    // as a cut. The completion event then goes out before carryOut returns.
    if (_transition == TRANSITION_CUT || !_previousScreen) {
        arriving->setX(0);
        if (screensLayer) screensLayer->addChild(arriving);
        completeTransition();
    } else {
        startAnimation();
    }
    // Lowered before drainQueue, which returns at once while it is up. A request queued during
    // set-up therefore runs right after the tweens have started and ends that animation early.
    _initAnimationInternalInProgress = false;
    drainQueue();
}

void ScreenAnimator::drainQueue() {
    if (_initAnimationInternalInProgress || _initAnimationArguments.empty()) return;
    // Taken out of the queue before it runs, because carryOut calls drainQueue again at its end
    // and would otherwise meet the same request. Several waiting requests are worked off through
    // this recursion.
    InitAnimationArguments next = std::move(_initAnimationArguments.front());
    _initAnimationArguments.pop_front();
    carryOut(std::move(next));
}

// Both screens ignore the mouse until completeTransition enables them again, and quality stays low
// for the same time. The arriving screen is added on top; a slide back moves it to the bottom
// afterwards.
void ScreenAnimator::startAnimation() {
    _currentScreen->setMouseEnabled(false);
    _previousScreen->setMouseEnabled(false);
    if (screensLayer) screensLayer->addChild(_currentScreen);
    setQuality("low");
    const double width = UIUtils::stageWidth();
    // A cut never gets here, so a code other than push is treated as a slide.
    if (_transition == TRANSITION_PUSH)
        startPush(width);
    else
        startSlide(width);
}

// The backdrop becomes the screen's lowest child, so it moves with the screen behind its content.
// As a child it also takes on the screen's scale, which the inverse scale cancels: at 0.5 it gets
// 1 / 0.5 = 2, and 0.5 * 2 = 1 keeps it at stage size. A scale of 0 falls back to 1 to avoid
// dividing by zero.
void ScreenAnimator::placeBackdrop(const std::shared_ptr<DisplayObjectContainer>& screen) {
    const auto* colored = dynamic_cast<const IBackgroundColor*>(screen.get());
    drawBackdrop(*_slideTransitionBackground, colored ? colored->bgColor() : BACKDROP_COLOR, _stageWidth,
                 _stageHeight);
    _slideTransitionBackground->setX(0);
    _slideTransitionBackground->setScaleX(screen->scaleX() != 0 ? 1 / screen->scaleX() : 1);
    _slideTransitionBackground->setScaleY(screen->scaleY() != 0 ? 1 / screen->scaleY() : 1);
    screen->addChildAt(_slideTransitionBackground, 0);
}

void ScreenAnimator::startPush(double width) {
    placeBackdrop(_previousScreen);
    const TweenOptions plain{.ease = EASE, .owner = _life.guard()};
    TweenOptions deciding = plain;
    // Just one of the two tweens gets this callback, so the change completes once. Forward it is
    // the arriving screen's tween, going back the leaving screen's.
    deciding.onComplete = [this] { completeAfterAnimation(); };
    // With a width of 800, forward moves the arriving screen from 800 to 0 and the leaving one to
    // -800; going back, they run from -800 to 0 and to 800. Equal time and ease keep the screens
    // edge to edge.
    if (!_navigatingBack) {
        _currentScreen->setX(width);
        _previousScreenTween = Tween::to(_previousScreen, TRANSITION_PUSH_TIME, {{"x", -width}}, plain);
        _currentScreenTween = Tween::to(_currentScreen, TRANSITION_PUSH_TIME, {{"x", 0}}, deciding);
    } else {
        _currentScreen->setX(-width);
        _currentScreenTween = Tween::to(_currentScreen, TRANSITION_PUSH_TIME, {{"x", 0}}, plain);
        _previousScreenTween = Tween::to(_previousScreen, TRANSITION_PUSH_TIME, {{"x", width}}, deciding);
    }
}

// The front screen crosses the full width while the one beneath shifts by a quarter: at 800,
// forward sends the leaving screen to -200 as the arriving one comes from 800 to 0. Going back
// reverses this, with the leaving screen in front. The backdrop goes into the front screen, so
// that the one beneath does not show through it.
void ScreenAnimator::startSlide(double width) {
    const TweenOptions plain{.ease = EASE, .owner = _life.guard()};
    TweenOptions deciding = plain;
    deciding.onComplete = [this] { completeAfterAnimation(); };
    auto shadow = _slideTransitionShadow;
    if (!_navigatingBack) {
        placeBackdrop(_currentScreen);
        _currentScreen->setX(width);
        _previousScreenTween = Tween::to(_previousScreen, TRANSITION_SLIDE_TIME, {{"x", -width / 4}}, plain);
        _currentScreenTween = Tween::to(_currentScreen, TRANSITION_SLIDE_TIME, {{"x", 0}}, deciding);
        if (screensLayer) {
            // One place above the leaving screen puts the shadow between the two, since the
            // arriving screen was added on top. If the leaving screen is not in the layer, the
            // shadow goes to the top.
            const int index = screensLayer->getChildIndex(_previousScreen);
            screensLayer->addChildAt(shadow, index >= 0 ? index + 1 : screensLayer->numChildren());
        }
        shadow->setX(0);
        shadow->setAlpha(0);
        auto front = _currentScreen;
        _shadowTween = Tween::to(shadow, TRANSITION_SLIDE_TIME, {{"alpha", 1}},
                                 {.ease = EASE, .owner = _life.guard(), .onUpdate = [shadow, front] {
                                      // Keeps the shadow's right edge on the front screen's left
                                      // edge: with the front at 600 and a shadow 800 wide, x is
                                      // -200 and the shadow ends at 600.
                                      shadow->setX(front->x() - shadow->width());
                                  }});
    } else {
        placeBackdrop(_previousScreen);
        // Going back, the arriving screen is uncovered from below, so it goes to the bottom, with
        // the shadow directly above it.
        if (screensLayer) screensLayer->setChildIndex(_currentScreen, 0);
        _currentScreen->setX(-width / 4);
        _currentScreenTween = Tween::to(_currentScreen, TRANSITION_SLIDE_TIME, {{"x", 0}}, plain);
        _previousScreenTween = Tween::to(_previousScreen, TRANSITION_SLIDE_TIME, {{"x", width}}, deciding);
        if (screensLayer) {
            const int index = screensLayer->getChildIndex(_currentScreen);
            screensLayer->addChildAt(shadow, index + 1);
        }
        shadow->setAlpha(1);
        auto front = _previousScreen;
        _shadowTween = Tween::to(shadow, TRANSITION_SLIDE_TIME, {{"alpha", 0}},
                                 {.ease = EASE, .owner = _life.guard(), .onUpdate = [shadow, front] {
                                      shadow->setX(front->x() - shadow->width());
                                  }});
    }
}

// Runs from the deciding tween's callback, outside carryOut, so it has to raise the flag itself to
// make requests from listeners wait.
void ScreenAnimator::completeAfterAnimation() {
    _initAnimationInternalInProgress = true;
    _shadowTween.kill();
    completeTransition();
    _initAnimationInternalInProgress = false;
    drainQueue();
}

void ScreenAnimator::completeTransition() {
    // Sent while both screens are still in their places and _previousScreen is still set; removal
    // follows.
    dispatchEvent(std::make_shared<ScreenAnimatorEvent>(ScreenAnimatorEvent::TRANSITION_COMPLETE));
    UIUtils::removeFromParent(_slideTransitionShadow);
    UIUtils::removeFromParent(_slideTransitionBackground);
    setQuality(UIUtils::getSuggestedStageQuality());
    auto arriving = _currentScreen;
    if (arriving) {
        arriving->setX(0);
        arriving->setMouseEnabled(true);
    }
    if (auto leaving = _previousScreen) {
        // A kept screen may be shown again later, so it must not stay deaf to the mouse.
        leaving->setMouseEnabled(true);
        UIUtils::removeFromParent(leaving);
        // An UnstackableScreen is destroyed even when the request asked to keep it.
        if (!_keepPreviousScreen || dynamic_cast<UnstackableScreen*>(leaving.get())) {
            if (auto* safe = dynamic_cast<SafeEventDispatcher*>(leaving.get())) safe->clearEventListeners();
            if (auto* destroyable = dynamic_cast<IDestroyable*>(leaving.get())) destroyable->destroy();
        }
    }
    _previousScreen = nullptr;
    // Drops the finished tweens before the arriving screen's last step, so isAnimating no longer
    // looks at them there.
    _currentScreenTween = Tween();
    _previousScreenTween = Tween();
    if (auto* step = dynamic_cast<ITransitionScreen*>(arriving.get())) step->prepareForTransitionAsComplete();
    NativeApplicationBackButtonUtil::setTransitionInProgress(false);
    // Memory is not collected here, so there is no collection hint to give.
}

}  // namespace qx
