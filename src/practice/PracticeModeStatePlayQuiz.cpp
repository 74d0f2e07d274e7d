/*
 * Runs the prepared round: it gives the view its presenter, listens to the round machine and
 * activates it. Each answered question lets the bot prepare its next answer, and the end of the
 * round completes the state. The loading time is logged when the round's setup reports its result.
 */
#include "practice/PracticeModeStatePlayQuiz.h"

#include "core/log/ErrorType.h"
#include "practice/PracticeModeMachine.h"
#include "quiz/QuizMachine.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"

namespace qx {

void PracticeModeStatePlayQuiz::onEnter(const Value&) {
    // A local copy keeps the round machine alive through this method, even if the machine's own
    // pointer is cleared meanwhile.
    const std::shared_ptr<QuizMachine> round = quizMachine();
    if (!round || !round->getPresenter()) return;
    const QuizPresenterPtr presenter = round->getPresenter();
    if (SessionProxy::exists())
        if (const auto user = SessionProxy::instance().currentUser()) user->incrementGamesPlayedDuringSessionAsVIP();
    if (round->view) round->view->setPresenter(presenter, QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    // The signals are connected before activate, so one fired during activation is not missed.
    _setupComplete = round->quizSetupComplete.add([this](bool success) { onSetupComplete(success); });
    _finished = round->quizFinished.add([this] { triggerComplete(); });
    // The bot's next answer is in place before its question shows.
    _answered = round->questionAnswered.add([this] {
        // The model is read anew for each answer, since it is null once the machine is destroyed.
        const PvPModelPtr& model = getModel();
        if (PracticeModeService* service = getMachine().practiceModeService(); service && model)
            service->updateBotAnswers(model->currentQuiz);
    });
    round->activate();
    const QuizPtr quiz = presenter->quizModel();
    if (TrackerController* tracker = TrackerController::instance(); tracker && quiz)
        tracker->gameStartPractice(quiz->getPlaylistId(), quiz->getPlaylistName(), quiz->getUserMastery());
}

// After this, late signals from the round no longer reach the state.
void PracticeModeStatePlayQuiz::onExit(const Value&) {
    _setupComplete.disconnect();
    _finished.disconnect();
    _answered.disconnect();
}

void PracticeModeStatePlayQuiz::onSetupComplete(bool success) {
    // A round whose clips never load stays here: the round machine itself leads home.
    if (DurationLogPtr log = std::move(getMachine().durationLog)) {
        if (success)
            log->completeWithSuccess();
        else
            log->completeWithFailureError(ErrorType::ERROR_GAME_STATE_PRACTICE_QUIZ.id());
    }
}

}  // namespace qx
