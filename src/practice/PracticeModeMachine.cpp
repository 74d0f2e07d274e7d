#include "practice/PracticeModeMachine.h"

#include "quiz/QuizMachine.h"

namespace qx {

PracticeModeMachine::~PracticeModeMachine() = default;

void PracticeModeMachine::init(std::optional<std::string> selectedPlaylistId,
                               const std::shared_ptr<PracticeModeMachine>& previousPracticeModeMachine) {
    _selectedPlaylistId = std::move(selectedPlaylistId);
    previousWaitingCallback = previousPracticeModeMachine ? previousPracticeModeMachine->waitingForAllAsyncCalls : nullptr;
}

void PracticeModeMachine::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    std::shared_ptr<QuizMachine> round = std::move(quizMachine);
    if (round) round->destroy();
    _pvpModel = nullptr;
    waitingForAllAsyncCalls = nullptr;
    StateMachine::destroy();
}

}  // namespace qx
