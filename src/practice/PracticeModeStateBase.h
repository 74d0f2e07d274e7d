#pragma once

#include <memory>

#include "core/StateMachine.h"
#include "pvp/PvPModel.h"

namespace qx {

class Game;
class PracticeModeMachine;
class QuizMachine;

// The base of the practice machine's states: the game object taken when the state is made,
// the machine, its model and round machine, and the machine's three triggers.
class PracticeModeStateBase : public State {
public:
    explicit PracticeModeStateBase(PracticeModeMachine& machine);

protected:
    PracticeModeMachine& getMachine() const;
    // The machine's model; null after the machine's destruction.
    const PvPModelPtr& getModel() const;
    const std::shared_ptr<QuizMachine>& quizMachine() const;

    // "TRIGGER_COMPLETE" or "TRIGGER_CANCEL", with a value the next state receives on entry.
    void triggerComplete(const Value& data = {});
    void triggerCancel(const Value& data = {});
    // "TRIGGER_FAIL", with no value.
    void triggerAbort();

    // The game object when the state was made; null where none runs (tests).
    Game* game;
};

}  // namespace qx
