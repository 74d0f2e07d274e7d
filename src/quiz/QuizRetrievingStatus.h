#pragma once

namespace qx {

// How the quiz screen was handed its round.
enum class QuizRetrievingStatus {
    // The reply holds a previous round whose results are shown first.
    PREVIOUS_QUIZ_FOUND,
    // The new round is played right away.
    REGULAR_QUIZ_FOUND,
    // Play of a round that is already loaded begins.
    QUIZ_ALREADY_LOADED,
};

}  // namespace qx
