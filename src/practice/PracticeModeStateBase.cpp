/*
 * Gives the practice states short access to their machine and turns their outcomes into its
 * triggers. The model and round machine are read from the machine on each call, so a state sees
 * their current values.
 */
#include "practice/PracticeModeStateBase.h"

#include "app/Game.h"
#include "practice/PracticeModeMachine.h"

namespace qx {

PracticeModeStateBase::PracticeModeStateBase(PracticeModeMachine& machine) : State(machine), game(Game::current()) {}

// The cast holds because the constructor accepts only a PracticeModeMachine.
PracticeModeMachine& PracticeModeStateBase::getMachine() const { return static_cast<PracticeModeMachine&>(machine); }
const PvPModelPtr& PracticeModeStateBase::getModel() const { return getMachine().pvpModel(); }
const std::shared_ptr<QuizMachine>& PracticeModeStateBase::quizMachine() const { return getMachine().quizMachine; }

void PracticeModeStateBase::triggerComplete(const Value& data) { machine.handleTrigger(PracticeModeMachine::TRIGGER_COMPLETE, data); }
void PracticeModeStateBase::triggerCancel(const Value& data) { machine.handleTrigger(PracticeModeMachine::TRIGGER_CANCEL, data); }
void PracticeModeStateBase::triggerAbort() { machine.handleTrigger(PracticeModeMachine::TRIGGER_FAIL); }

}  // namespace qx
