/*
 * Loads the round's clips at most once per loader: one that has already started is left alone.
 */
#include "quiz/QuizStatePreload.h"

#include "quiz/QuizMachine.h"

namespace qx {

void QuizStatePreload::onEnter(const Value&) {
    QuizMachine& m = getMachine();
    if (!m.quizSongLoader || m.quizSongLoader->hasStartedLoading() || !getPresenter()) return;
    m.quizSongLoader->load(getPresenter()->quizModel()->getQuestions(), getPresenter()->hasVIPBoost());
}

}  // namespace qx
