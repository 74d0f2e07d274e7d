#pragma once

namespace qx {

// The outcome of a round as the result screen shows it, fixed when the screen is built and
// handed to its header and animations.
struct ResultScreenStates {
    // The opponent has played and the player's round score is higher.
    static constexpr int QUIZ_WON_BY_USER = 0;
    // The opponent has played and the player's score is lower.
    static constexpr int QUIZ_LOST_BY_USER = 1;
    // The opponent has played and both scores are equal.
    static constexpr int QUIZ_TIE_BY_USER = 2;
    // The opponent has not played this round yet.
    static constexpr int QUIZ_WAITING_FOR_OPPONENT = 3;
};

}  // namespace qx
