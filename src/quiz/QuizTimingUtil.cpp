/*
 * Compares a check time with the press time plus a fixed threshold, strictly: for a press at 1000,
 * 1200 is not yet long but 1201 is.
 */
#include "quiz/QuizTimingUtil.h"

namespace qx {

Ease QuizTimingUtil::SONG_FADE_OUT_EASE() { return Ease("strongOut"); }

bool QuizTimingUtil::isConsideredLongPress(std::int64_t startPressTimeInMs, std::int64_t checkTimeInMS) {
    return checkTimeInMS > startPressTimeInMs + LONG_PRESS_THRESHOLD;
}

bool QuizTimingUtil::shouldPlaySoundEffectAgain(std::int64_t startPressTimeInMs, std::int64_t checkTimeInMS) {
    return checkTimeInMS > startPressTimeInMs + FEEDBACK_SOUND_TIME_THRESHOLD_AFTER_LONG_PRESS;
}

}  // namespace qx
