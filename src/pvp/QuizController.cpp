#include "pvp/QuizController.h"

namespace qx {

namespace {

QuizController*& current() {
    static QuizController* controller = nullptr;
    return controller;
}

}  // namespace

QuizController::QuizController() { current() = this; }

QuizController::~QuizController() {
    if (current() == this) current() = nullptr;
}

QuizController* QuizController::instance() { return current(); }

void QuizController::cancelQuiz() { quizCancelled.dispatch(); }

}  // namespace qx
