/*
 * Builds the tweens and delayed calls that pace a question, all derived from a few constants of
 * the class. Slides and waits are in seconds, while the fade length handed to the fade-out
 * callback is in milliseconds. The answer buttons are staggered by index, in steps of a fifth of
 * the slide duration.
 */
#include "quiz/FastQuizTimingConfig.h"

#include <utility>

#include "ui/tween/SlideIn.h"

namespace qx {

namespace {

// Calling an empty std::function throws, so a missing callback is replaced by one that does
// nothing.
std::function<void()> orNothing(std::function<void()> callback) {
    return callback ? std::move(callback) : [] {};
}

}  // namespace

double FastQuizTimingConfig::getDelayAfterAnswerClicked(bool isCorrectAnswer) const {
    // Dividing by 1000.0 keeps the fraction: a right answer gives 1500 / 1000.0 = 1.5 s, where an
    // integer division would give 1.
    return (isCorrectAnswer ? WAIT_DURATION_BEFORE_TRANSITION_RIGHT_IN_MS : WAIT_DURATION_BEFORE_TRANSITION_WRONG_IN_MS) /
           1000.0;
}

Tween FastQuizTimingConfig::getSlideInTween(const std::weak_ptr<ITweenTarget>& answerButton, double onScreenLocationX,
                                            int, std::function<void()> callback) const {
    return Tween::to(answerButton, SLIDE_DURATION, {{"x", onScreenLocationX}},
                     {.ease = Ease(SlideIn::ease), .onComplete = orNothing(std::move(callback))});
}

Tween FastQuizTimingConfig::getSlideOutTween(const std::weak_ptr<ITweenTarget>& answerButton, double offScreenLocationX,
                                             int buttonIndex) const {
    // Each index adds 0.25 / 5 = 0.05 s, so button 0 leaves at once and button 3 after 0.15 s.
    return Tween::to(answerButton, SLIDE_DURATION, {{"x", offScreenLocationX}},
                     {.delay = buttonIndex * SLIDE_DURATION / 5, .ease = "linear"});
}

Tween FastQuizTimingConfig::getWaitTweenBeforeSlideIn(int buttonIndex, std::function<void()> callback) const {
    // The two extra steps hold back even the first button: index 0 waits 0.1 s, index 3 waits 0.25
    // s.
    return Tween::delayedCall((buttonIndex + 2) * SLIDE_DURATION / 5, orNothing(std::move(callback)));
}

Tween FastQuizTimingConfig::getWaitTweenBeforePlayingSample(std::function<void()> callback) const {
    return Tween::delayedCall(PADDING_DELAY_AFTER_TRANSITION_START, orNothing(std::move(callback)));
}

Tween FastQuizTimingConfig::getWaitTweenBeforeFadingOut(double waitDurationInSeconds,
                                                        std::function<void(int)> callback) const {
    // With a wait of 1.5 s the fade starts after 1.6 s. The callback takes an argument, so its
    // emptiness is tested here instead of through orNothing.
    return Tween::delayedCall(waitDurationInSeconds + PADDING_DELAY_AFTER_TRANSITION_START, [callback = std::move(callback)] {
        if (callback) callback(SONG_FADE_OUT_DURATION_IN_MS);
    });
}

Tween FastQuizTimingConfig::getWaitTweenBeforePlayingFirstSample(std::function<void()> callback) const {
    return getWaitTweenBeforePlayingSample(std::move(callback));
}

}  // namespace qx
