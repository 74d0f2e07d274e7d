#pragma once

#include <cstdint>

#include "platform/tween/Ease.h"

namespace qx {

// Tests on answer-button press times, and the ease of clip fade-outs.
class QuizTimingUtil {
public:
    // How long (ms) an answer button must be held before its right or wrong sound plays again.
    static constexpr std::int64_t FEEDBACK_SOUND_TIME_THRESHOLD_AFTER_LONG_PRESS = 2000;
    // How long (ms) past the press a hold counts as long.
    static constexpr std::int64_t LONG_PRESS_THRESHOLD = 200;

    // The strong ease-out of every clip fade-out.
    static Ease SONG_FADE_OUT_EASE();

    // checkTimeInMS lies more than 200 ms after the press.
    static bool isConsideredLongPress(std::int64_t startPressTimeInMs, std::int64_t checkTimeInMS);
    // checkTimeInMS lies more than FEEDBACK_SOUND_TIME_THRESHOLD_AFTER_LONG_PRESS after the press.
    static bool shouldPlaySoundEffectAgain(std::int64_t startPressTimeInMs, std::int64_t checkTimeInMS);
};

}  // namespace qx
