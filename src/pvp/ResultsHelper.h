#pragma once

namespace qx {

class QuizMachine;

// The coins of a round that both players have played.
class ResultsHelper {
public:
    ResultsHelper() = delete;

    // Only when the opponent has played the round: 3 coins for a win, 2 for a tie, 1 for a
    // loss, twice that in a double-coins round, added to the player's coins and tracked.
    static void settleResults(const QuizMachine& quizMachine);
};

}  // namespace qx
