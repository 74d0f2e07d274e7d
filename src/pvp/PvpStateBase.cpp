/*
 * Gives the challenge states one view of the machine; the accessors read its members on each call,
 * so a replaced round machine is seen at once.
 */
#include "pvp/PvpStateBase.h"

#include "app/Game.h"
#include "pvp/PvpMachine.h"

namespace qx {

PvpStateBase::PvpStateBase(PvpMachine& machine) : State(machine), game(Game::current()) {}

// The cast holds because the constructor accepts only a PvpMachine.
PvpMachine& PvpStateBase::getMachine() const { return static_cast<PvpMachine&>(machine); }

const PvPModelPtr& PvpStateBase::getModel() const { return getMachine().pvpModel(); }

const std::shared_ptr<QuizMachine>& PvpStateBase::currentQuizMachine() const { return getMachine().currentQuizMachine; }

const std::shared_ptr<QuizMachine>& PvpStateBase::prevQuizMachine() const { return getMachine().prevQuizMachine; }

}  // namespace qx
