#pragma once

#include "platform/Signal.h"

namespace qx {

// The single entry through which every challenge turn and every practice game starts. Here only
// what the playlist recommendation listens to: the cancelled signal of the controller made last.
class QuizController {
public:
    QuizController();
    ~QuizController();
    QuizController(const QuizController&) = delete;
    QuizController& operator=(const QuizController&) = delete;

    // The controller made last; null when none lives.
    static QuizController* instance();

    // Inactive, and quizCancelled dispatched.
    void cancelQuiz();

    Signal<> quizCancelled;
};

}  // namespace qx
