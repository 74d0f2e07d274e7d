/*
 * Supplies a fixed set of timing values for a round, with no state of its own, so the answers
 * depend on the arguments alone. Simple values are returned inline from the constants below, and
 * the tweens are built from the same constants, so changing one constant can shift several steps
 * together. Constants ending in MS are milliseconds; the slide and padding durations are seconds.
 */
#pragma once

#include "quiz/IQuizTimingConfig.h"

namespace qx {

// The round's timing: short waits, quick slides and animations played at 0.7 speed.
class FastQuizTimingConfig : public IQuizTimingConfig {
public:
    static constexpr int SONG_FADE_OUT_DURATION_IN_MS = 1000;
    static constexpr int SONG_FADE_IN_DURATION_IN_MS = 500;

    bool hasResultMedleyEnabled() const override { return false; }
    // Being true, this makes the wait from getDelayAfterAnswerClicked matter for the clip's
    // fade-out too, not just for the answer's display.
    bool hasCrossFadeEnabled() const override { return true; }
    bool shouldSpeedUpQuizLoadingAnimation() const override { return true; }
    // The question index is ignored: a measured 2000 ms becomes 1700 ms for any question.
    int getTimeOffsetCorrection(int) const override { return TIME_OFFSET_CORRECTION_IN_MS; }
    double getDelayAfterAnswerClicked(bool isCorrectAnswer) const override;
    // Gives 3000 + 1000 = 4000 ms, so a longer normal fade-out also lengthens the last one.
    int getFadeOutDurationForLastSong() const override { return LAST_SONG_EXTRA_FADE_OUT_IN_MS + SONG_FADE_OUT_DURATION_IN_MS; }
    int getFadeOutDuration() const override { return SONG_FADE_OUT_DURATION_IN_MS; }
    int getFadeInDuration() const override { return SONG_FADE_IN_DURATION_IN_MS; }
    double getCountdownPlaybackSpeed() const override { return ANIMATION_PLAYBACK_SPEED; }
    double getGoodFeedbackPlaybackSpeed() const override { return ANIMATION_PLAYBACK_SPEED; }
    Tween getSlideInTween(const std::weak_ptr<ITweenTarget>& answerButton, double onScreenLocationX, int buttonIndex,
                          std::function<void()> callback) const override;
    Tween getSlideOutTween(const std::weak_ptr<ITweenTarget>& answerButton, double offScreenLocationX,
                           int buttonIndex) const override;
    Tween getWaitTweenBeforeSlideIn(int buttonIndex, std::function<void()> callback) const override;
    Tween getWaitTweenBeforePlayingSample(std::function<void()> callback) const override;
    Tween getWaitTweenBeforeFadingOut(double waitDurationInSeconds, std::function<void(int)> callback) const override;
    Tween getWaitTweenBeforePlayingFirstSample(std::function<void()> callback) const override;

private:
    static constexpr int WAIT_DURATION_BEFORE_TRANSITION_RIGHT_IN_MS = 1500;
    static constexpr int WAIT_DURATION_BEFORE_TRANSITION_WRONG_IN_MS = 1000;
    static constexpr int LAST_SONG_EXTRA_FADE_OUT_IN_MS = 3000;
    static constexpr int TIME_OFFSET_CORRECTION_IN_MS = -300;
    static constexpr double ANIMATION_PLAYBACK_SPEED = 0.7;
    // Also sets the stagger between buttons, so a change here moves their start times as well as
    // the speed of the slides.
    static constexpr double SLIDE_DURATION = 0.25;
    // Shared by the start of a sample and the start of a fade-out, which keeps the two shifted by
    // the same amount.
    static constexpr double PADDING_DELAY_AFTER_TRANSITION_START = 0.1;
};

}  // namespace qx
