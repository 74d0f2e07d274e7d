#pragma once

#include <deque>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace qx {

// Carries out every change of the current screen: runs the leaving and the arriving screen's
// transition steps, moves them by a cut, a push or a slide, then takes the leaving screen off
// the stage (discarding it unless the history holds it) and dispatches "transition_complete".
// One change at a time: requests made while it sets up or completes one wait in a queue; a
// request made while screens move ends that animation at once.
class ScreenAnimator : public EventDispatcher {
public:
    static constexpr int TRANSITION_CUT = 0;
    static constexpr int TRANSITION_PUSH = 1;
    static constexpr int TRANSITION_SLIDE = 2;
    // Seconds.
    static constexpr double TRANSITION_PUSH_TIME = 0.3;

    // Draws the backdrop and the shadow at the stage's size; reads once whether transitions
    // are cut on this device.
    ScreenAnimator();
    ~ScreenAnimator() override;

    // The layer the screens are added to.
    std::shared_ptr<DisplayObjectContainer> screensLayer;

    // Makes currentScreen the current one (previousScreen: the one leaving, or null).
    void initAnimation(const std::shared_ptr<DisplayObjectContainer>& currentScreen,
                       const std::shared_ptr<DisplayObjectContainer>& previousScreen, int transition,
                       bool keepPreviousScreen, bool navigatingBack);

    // The transition code of the change running now, or of the last one.
    int transition() const { return _transition; }
    // Whether screens are moving now.
    bool isAnimating() const;
    // The backdrop behind a moving screen and the shadow between two sliding screens.
    const std::shared_ptr<Sprite>& backdrop() const { return _slideTransitionBackground; }
    const std::shared_ptr<Sprite>& shadow() const { return _slideTransitionShadow; }

private:
    struct InitAnimationArguments {
        std::shared_ptr<DisplayObjectContainer> currentScreen;
        std::shared_ptr<DisplayObjectContainer> previousScreen;
        int transition = TRANSITION_CUT;
        bool keepPreviousScreen = false;
        bool navigatingBack = false;
    };

    void carryOut(InitAnimationArguments args);
    void startAnimation();
    void startPush(double width);
    void startSlide(double width);
    void placeBackdrop(const std::shared_ptr<DisplayObjectContainer>& screen);
    void completeAfterAnimation();
    void completeTransition();
    void drainQueue();

    static constexpr double TRANSITION_SLIDE_TIME = 0.4;

    int _transition = TRANSITION_CUT;
    bool _keepPreviousScreen = false;
    std::shared_ptr<DisplayObjectContainer> _currentScreen;
    std::shared_ptr<DisplayObjectContainer> _previousScreen;
    bool _navigatingBack = false;
    std::shared_ptr<Sprite> _slideTransitionBackground = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> _slideTransitionShadow = std::make_shared<Sprite>();
    double _stageWidth = 0;
    double _stageHeight = 0;
    Tween _currentScreenTween;
    Tween _previousScreenTween;
    Tween _shadowTween;
    bool _initAnimationInternalInProgress = false;
    bool _screenAnimationEnabled = true;
    std::deque<InitAnimationArguments> _initAnimationArguments;
    Lifetime _life;
};

}  // namespace qx
