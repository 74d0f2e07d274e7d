/*
 * Creates a fresh loading screen from the model, makes it the view of the waiting round machine
 * and triggers play.
 */
#include "pvp/PvpStateResumePrepareQuiz.h"

#include "pvp/PvpMachine.h"
#include "pvp/PvpStateViewHelper.h"
#include "quiz/QuizMachine.h"

namespace qx {

void PvpStateResumePrepareQuiz::onEnter(const Value&) {
    const PvPModelPtr model = getModel();
    if (!model) return;
    const std::string playlistName = model->currentQuiz ? model->currentQuiz->getPlaylistName() : model->playlistName;
    IPlayQuizScreenPtr screen = PvpStateViewHelper::createLoadingScreen(model, playlistName);
    PvpStateViewHelper::updateLoadingScreenWithQuizData(screen, model);
    // The view must be set before the trigger, as play may start inside that call.
    if (const auto& current = currentQuizMachine()) current->view = screen;
    machine.handleTrigger(PvpMachine::TRIGGER_PLAY_QUIZ, Value(model->currentQuiz));
}

}  // namespace qx
