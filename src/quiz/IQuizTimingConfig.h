#pragma once

#include <functional>
#include <memory>

#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Tween.h"

namespace qx {

// The presentation timing of a round: clip fades, the waits between the steps of a question, the
// answer buttons' slides, the playback speeds of the countdown and feedback animations and the
// correction of answer times. Durations named Ms are milliseconds, the others seconds. Every
// tween and delayed call starts when asked for and is returned so that the caller can stop it;
// a missing callback counts as one that does nothing.
class IQuizTimingConfig {
public:
    virtual ~IQuizTimingConfig() = default;

    // Whether the result screen plays background music.
    virtual bool hasResultMedleyEnabled() const = 0;
    // True: after an answer the clip fades out only after the answer's wait, the last clip over
    // getFadeOutDurationForLastSong; false: it fades out at once over getFadeOutDuration.
    virtual bool hasCrossFadeEnabled() const = 0;
    // The loading animation leaves, and the mastery animation runs, in the short form.
    virtual bool shouldSpeedUpQuizLoadingAnimation() const = 0;
    // Ms added to a measured answer time before it is stored.
    virtual int getTimeOffsetCorrection(int questionIndex) const = 0;
    // Seconds between the end of an answer and the end of its display.
    virtual double getDelayAfterAnswerClicked(bool isCorrectAnswer) const = 0;
    virtual int getFadeOutDurationForLastSong() const = 0;
    virtual int getFadeOutDuration() const = 0;
    virtual int getFadeInDuration() const = 0;
    // Speed factors of the countdown and of the right-answer feedback animations.
    virtual double getCountdownPlaybackSpeed() const = 0;
    virtual double getGoodFeedbackPlaybackSpeed() const = 0;
    // Slides the button's x to onScreenLocationX, then calls callback.
    virtual Tween getSlideInTween(const std::weak_ptr<ITweenTarget>& answerButton, double onScreenLocationX,
                                  int buttonIndex, std::function<void()> callback) const = 0;
    // Slides the button's x to offScreenLocationX after a delay that grows with the index.
    virtual Tween getSlideOutTween(const std::weak_ptr<ITweenTarget>& answerButton, double offScreenLocationX,
                                   int buttonIndex) const = 0;
    // Calls callback when the button's slide-in should start.
    virtual Tween getWaitTweenBeforeSlideIn(int buttonIndex, std::function<void()> callback) const = 0;
    // Calls callback when the next question's clip should play.
    virtual Tween getWaitTweenBeforePlayingSample(std::function<void()> callback) const = 0;
    // Calls callback with the fade-out duration in ms after waitDurationInSeconds and a padding.
    virtual Tween getWaitTweenBeforeFadingOut(double waitDurationInSeconds, std::function<void(int)> callback) const = 0;
    // Calls callback when the round's first clip should play.
    virtual Tween getWaitTweenBeforePlayingFirstSample(std::function<void()> callback) const = 0;
};

}  // namespace qx
