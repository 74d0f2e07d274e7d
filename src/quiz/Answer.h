#pragma once

#include <string>

#include "platform/Object.h"

namespace qx {

// One answer button's answer during play.
struct Answer : Object {
    Answer(std::string displayText, bool isCorrect, bool isOpponentAnswer, int index, bool cheating)
        : displayText(std::move(displayText)),
          isCorrect(isCorrect),
          isOpponentAnswer(isOpponentAnswer),
          index(index),
          cheating(cheating) {}

    // Sets the answer time from a clip time in ms: rounded to the nearest 100 ms, halves up,
    // never below 0.
    void setTime(double songProgress);

    std::string displayText;
    bool isCorrect = false;
    bool isOpponentAnswer = false;
    // The song's position in the question, 0 to 3.
    int index = 0;
    int time = 0;
    bool cheating = false;
};

}  // namespace qx
