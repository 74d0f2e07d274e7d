/*
 * Activates the machine of the previous round, waits for its leave signal and then triggers the
 * return to the prepared round. A new game id is generated on entry and again on leaving, so the
 * result and the coming round do not share one.
 */
#include "pvp/PvpStateShowPreviousResults.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "pvp/PvpMachine.h"
#include "pvp/ResultsHelper.h"
#include "quiz/QuizMachine.h"
#include "server/SessionProxy.h"
#include "tracking/TrackerController.h"

namespace qx {

void PvpStateShowPreviousResults::onEnter(const Value&) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    const std::shared_ptr<QuizMachine> previous = prevQuizMachine();
    const PvPModelPtr& model = getModel();
    if (!previous || !model) return;
    // The opponent made the round to play: the previous round's coins are due now.
    const std::string me = SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : "";
    // Without a session the user id is empty, so a round with a named creator counts as the
    // opponent's.
    if (model->currentQuiz && model->currentQuiz->getCreator() != me) ResultsHelper::settleResults(*previous);
    // Connected before activate, so a leave signal raised during activation is still received.
    _leave = previous->leaveQuizResults.addOnce([this](const std::string& type) { onLeaveResults(type); });
    previous->activate();
}

void PvpStateShowPreviousResults::onLeaveResults(const std::string& leaveType) {
    _leave.disconnect();
    // An unexpected leave type is logged, but the flow still resumes the round.
    if (leaveType != "continue_pvp")
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, std::string(UNEXPECTED_LEAVE_TITLE) + leaveType);
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    const PvPModelPtr& model = getModel();
    machine.handleTrigger(PvpMachine::TRIGGER_RESUME_PREPARE_QUIZ, Value(model ? model->currentQuiz : nullptr));
}

void PvpStateShowPreviousResults::onExit(const Value&) { _leave.disconnect(); }

}  // namespace qx
