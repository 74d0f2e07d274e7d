#pragma once

#include "core/StateMachine.h"
#include "core/async/TriggerFuture.h"
#include "quiz/IPlayQuizScreen.h"
#include "quiz/QuizPresenter.h"

namespace qx {

class QuizMachine;
class ScreenManager;

// The base of the round's states: the owning machine, its presenter, its quiz finish future
// and its current view (read at each call).
class QuizStateBase : public State {
public:
    explicit QuizStateBase(QuizMachine& machine);

    QuizMachine& getMachine() const;
    const QuizPresenterPtr& getPresenter() const;
    const TriggerFuturePtr& getQuizCompleteFuture() const;
    const IPlayQuizScreenPtr& getView() const;
    // The app's screen manager (the game object's, installed as the toolkit's while it lives);
    // null while there is none.
    static ScreenManager* screenManager();
};

}  // namespace qx
