#pragma once

#include <memory>

#include "core/StateMachine.h"
#include "pvp/PvPModel.h"

namespace qx {

class Game;
class PvpMachine;
class QuizMachine;

// The base of the challenge machine's states: the game object taken when the state is made,
// the machine, its model and its round machines.
class PvpStateBase : public State {
public:
    explicit PvpStateBase(PvpMachine& machine);

protected:
    PvpMachine& getMachine() const;
    // The machine's model; null after the machine's destruction.
    const PvPModelPtr& getModel() const;
    const std::shared_ptr<QuizMachine>& currentQuizMachine() const;
    const std::shared_ptr<QuizMachine>& prevQuizMachine() const;

    // The game object when the state was made; null where none runs (tests).
    Game* game;
};

}  // namespace qx
