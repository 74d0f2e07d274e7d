/*
 * Tells the view that the round is ready and turns its begin event into the trigger that starts
 * play. A resumed round goes on from the presenter's current index; a fresh one is reset and
 * starts at index 0, with its double-coins stamp set on entry.
 */
#include "quiz/QuizStateReady.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

void QuizStateReady::onEnter(const Value&) {
    const QuizPresenterPtr presenter = getPresenter();
    if (const IPlayQuizScreenPtr view = getView()) {
        // Attached before onQuizReady, so a begin event dispatched during that call is heard.
        _beginListener = view->addEventListener(QuizStateEvent::QUIZ_BEGIN_EVENT, [this] { onQuizBegin(); });
        view->onQuizReady();
    }
    // A resumed round keeps the goldRush values it already has.
    if (presenter->isQuizResuming) return;
    const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    if (!user) return;
    const QuizPtr& quiz = presenter->quizModel();
    if (presenter->isUserFishy() && !user->getFlagValue("quizPreloadingEnabled").toBool()) {
        Logger::warn("[QuizStateReady.onEnter]",
                     "Preloading disabled & not resuming, showing orange light for me in quiz: " + quiz->getQuizUId());
    }
    if (user->goldRushActive()) {
        // The fraction is cut: 1200.9 becomes 1200. QuizStateLongAnswerStart saves this value
        // along with the answers.
        quiz->goldRushStartTime = static_cast<int>(std::floor(TimeUtil::serverTime()));
        quiz->goldRush = true;
    }
}

void QuizStateReady::onQuizBegin() {
    const QuizPresenterPtr presenter = getPresenter();
    if (!presenter) return;
    if (presenter->isQuizResuming) {
        getMachine().handleTrigger(QuizMachine::TRIGGER_PLAY_QUIZ, presenter->currentQuestionIndex);
        return;
    }
    presenter->reset();
    getMachine().handleTrigger(QuizMachine::TRIGGER_PLAY_QUIZ, 0);
}

void QuizStateReady::onExit(const Value&) { _beginListener.disconnect(); }

}  // namespace qx
