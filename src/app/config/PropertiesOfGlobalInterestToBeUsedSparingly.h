#pragma once

namespace qx {

// Facts of the current game that a few distant parts read; the quiz controller holds one and
// replaces it with a fresh one at every game start.
struct PropertiesOfGlobalInterestToBeUsedSparingly {
    // Right answers of the game so far.
    int numberCorrectAnswers = 0;
    // True from the posting of a finished round's result until its reply has been processed (or a
    // second failed attempt has been reported).
    bool areQuizResultsBeingSent = false;
};

}  // namespace qx
