/*
 * Scores the pressed answer first, then announces it, shows the new totals and appends the
 * question's result to the progress stored on the user. The display relies on the totals that
 * answerQuestion has just updated.
 */
#include "quiz/QuizStateLongAnswerStart.h"

#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

void QuizStateLongAnswerStart::onEnter(const Value& data) {
    const QuizPresenterPtr presenter = getPresenter();
    // Taken before scoring and the announcement, so the saved result belongs to the answered
    // question even if the presenter moves on.
    const QuestionPtr question = presenter->getCurrentQuestion();
    if (auto answer = data.as<Answer>()) presenter->answerQuestion(*answer);
    QuizMachine& m = getMachine();
    m.questionAnswered.dispatch();
    // A questionAnswered listener may move the machine to another state; display and save are then
    // skipped.
    if (m.currentState() != this) return;
    const IPlayQuizScreenPtr view = getView();
    if (view) {
        _endListener = view->addEventListener(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END, [this](Event& e) {
            getMachine().handleTrigger(QuizMachine::TRIGGER_QUESTION_LONG_ANSWER_END, QuizStateEvent::dataOf(e));
        });
        view->displayFirstQuestionResults(static_cast<unsigned>(presenter->correctStreak),
                                          static_cast<unsigned>(presenter->currentScore),
                                          static_cast<unsigned>(presenter->currentOpponentScore));
    }
    if (question) {
        const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        if (!user) return;
        const QuizPtr& quiz = presenter->quizModel();
        const std::string opponentId = presenter->opponentId().value_or("");
        // Progress is kept per opponent and quiz: the stored list is read, grown by one result and
        // written back whole.
        Value answers = user->getQuizProgressWith(opponentId, quiz->getQuizUId());
        answers.push(question->toUserResult());
        user->setQuizProgressWith(opponentId, quiz->getQuizUId(), answers, quiz->goldRushStartTime);
    }
}

void QuizStateLongAnswerStart::onExit(const Value&) { _endListener.disconnect(); }

}  // namespace qx
