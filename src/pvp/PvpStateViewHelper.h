#pragma once

#include <string>

#include "core/value/Value.h"
#include "pvp/PvPModel.h"
#include "quiz/IPlayQuizScreen.h"
#include "quiz/QuizPresenter.h"

namespace qx {

// Creating and filling the quiz screen in its loading form, and reading the answers the player
// saved for a round; shared by the challenge and practice flows.
class PvpStateViewHelper {
public:
    PvpStateViewHelper() = delete;

    // Has the screen manager show the quiz loading screen for the model; null when no screen
    // manager or no quiz screen class is there.
    static IPlayQuizScreenPtr createLoadingScreen(const PvPModelPtr& model, const std::string& playlistName,
                                                  bool isNewQuiz = false, bool isPractice = false);
    // Both players' mastery levels (the opponent's first), the flag when the round shows it
    // while loading, then the round's message with the opponent's VIP and online marks.
    static void updateLoadingScreenWithQuizData(const IPlayQuizScreenPtr& screen, const PvPModelPtr& model);
    // The answers the player saved for the presenter's round with its opponent; empty when none.
    static Value getQuizProgressWithCurrentOpponent(const QuizPresenter& presenter);
};

}  // namespace qx
