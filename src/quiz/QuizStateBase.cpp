/*
 * Forwards the accessors to the owning machine, so this base stores no presenter, view or future
 * that could go stale when the machine replaces it.
 */
#include "quiz/QuizStateBase.h"

#include "quiz/QuizMachine.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

QuizStateBase::QuizStateBase(QuizMachine& machine) : State(machine) {}

// The cast holds because the constructor accepts nothing but a QuizMachine.
QuizMachine& QuizStateBase::getMachine() const { return static_cast<QuizMachine&>(machine); }

const QuizPresenterPtr& QuizStateBase::getPresenter() const { return getMachine().getPresenter(); }

const TriggerFuturePtr& QuizStateBase::getQuizCompleteFuture() const { return getMachine().getQuizFinishFuture(); }

const IPlayQuizScreenPtr& QuizStateBase::getView() const { return getMachine().view; }

ScreenManager* QuizStateBase::screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

}  // namespace qx
