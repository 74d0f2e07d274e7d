/*
 * Shows the second part of the answer's results and waits for the view to report back. Mastery
 * events add points to the quiz and may register a new level with the interstitials; the
 * display-complete event picks the way on from the question index. Both listeners last until
 * onExit, and with no view none is attached.
 */
#include "quiz/QuizStateLongAnswerEnd.h"

#include "playlists/MasteryItem.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "server/IInterstitialController.h"
#include "server/IMasteryManager.h"

namespace qx {

void QuizStateLongAnswerEnd::onEnter(const Value&) {
    const QuizPresenterPtr presenter = getPresenter();
    const IPlayQuizScreenPtr view = getView();
    if (!view) return;
    // Both listeners are attached before the display call, so an event the view dispatches during
    // that call is not missed.
    _completeListener =
        view->addEventListener(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE, [this] { onDisplayComplete(); });
    _masteryListener = view->addEventListener(QuizStateEvent::QUIZ_USER_MASTERY_INCREASED, [this](Event& e) {
        onMasteryIncreased(static_cast<int>(QuizStateEvent::dataOf(e).toInt()));
    });
    view->displaySecondQuestionResults(static_cast<unsigned>(presenter->correctStreak),
                                       static_cast<unsigned>(presenter->currentScore),
                                       static_cast<unsigned>(presenter->currentOpponentScore));
}

void QuizStateLongAnswerEnd::onMasteryIncreased(int points) {
    const QuizPresenterPtr& presenter = getPresenter();
    const QuizPtr& quiz = presenter->quizModel();
    IMasteryManager* mastery = IMasteryManager::installed();
    const int before = mastery ? mastery->getMasteryFromXp(quiz->getUserMastery()).getLevel() : 0;
    quiz->increaseUserMastery(points);
    if (!mastery) return;
    const int after = mastery->getMasteryFromXp(quiz->getUserMastery()).getLevel();
    // One award can cross several levels and registers just the level reached: from 2 to 4, only
    // 4.
    if (after <= before) return;
    if (IInterstitialController* interstitials = IInterstitialController::installed()) {
        interstitials->registerPlaylist(quiz->getPlaylistName(), quiz->getPlaylistDynamicPicUrl(), after);
    }
    // QuizStatePostGame reads this flag to choose the mastery race screen; a playlist already at 5
    // before the award has returned above.
    if (after == 5) presenter->hasMasteredPlaylist = true;
}

void QuizStateLongAnswerEnd::onDisplayComplete() {
    QuizMachine& m = getMachine();
    const QuizPresenterPtr presenter = getPresenter();
    if (!presenter) return;
    const int last = static_cast<int>(presenter->quizModel()->getQuestions().size()) - 1;
    // Indexes start at 0: with 5 questions last is 4, so index 3 goes on to index 4, and index 4
    // ends play.
    if (presenter->currentQuestionIndex >= last) {
        m.quizFinished.dispatch();
        m.handleTrigger(QuizMachine::TRIGGER_QUIZ_COMPLETED);
    } else {
        m.handleTrigger(QuizMachine::TRIGGER_NEXT_QUESTION, presenter->currentQuestionIndex + 1);
    }
}

void QuizStateLongAnswerEnd::onExit(const Value&) {
    _completeListener.disconnect();
    _masteryListener.disconnect();
}

}  // namespace qx
