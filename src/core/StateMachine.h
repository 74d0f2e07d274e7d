#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

class State;
class StateMachine;

// One transition: a trigger text from a source state to a target state.
class StateTransition {
public:
    StateTransition(std::string triggerMessage, State* sourceState, State* targetState)
        : _triggerMessage(std::move(triggerMessage)), _sourceState(sourceState), _targetState(targetState) {}

    const std::string& triggerMessage() const { return _triggerMessage; }
    State* sourceState() const { return _sourceState; }
    State* targetState() const { return _targetState; }

private:
    std::string _triggerMessage;
    State* _sourceState;
    State* _targetState;
};

// The base of machine states: transitions by trigger to target states, and enter and exit
// hooks. A state's name is its class's short name.
class State {
public:
    explicit State(StateMachine& machine) : machine(machine) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Adds or replaces the transition for trigger; an empty trigger or missing target is
    // reported as a game-state error and skipped.
    virtual void addTransition(const std::string& trigger, State* target);
    virtual bool hasTransition(const std::string& trigger) const;
    // The transition's target, or null.
    virtual State* getTargetState(const std::string& trigger) const;
    virtual void onEnter(const Value& data) { (void)data; }
    virtual void onExit(const Value& data) { (void)data; }
    virtual const std::string& getStateName() const;

protected:
    StateMachine& machine;

private:
    mutable std::string _stateName;
    std::map<std::string, StateTransition, std::less<>> _transitions;
};

// The base of the game flows: the current state, triggers that follow its transitions, and
// signals for state changes and the machine's end. A machine's name is its class's short name.
class StateMachine {
public:
    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // (previous state or null, new state).
    Signal<State*, State*> stateChanged;
    Signal<> machineFinished;

    // Builds the state graph and enters the first state (nothing in the base).
    virtual void init() {}
    // Follows the current state's transition for trigger; an unknown trigger is ignored.
    virtual void handleTrigger(const std::string& trigger, const Value& data = {});
    // Announces the machine's end.
    virtual void destroy();
    virtual const std::string& getMachineName() const;

    State* currentState() const { return _currentState; }

protected:
    // Moves to target: exit the current state, enter target, announce the change.
    virtual void doTransition(State* target, const Value& data = {});

    // Creates a state owned by this machine.
    template <class S, class... Args>
    S* createState(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = s.get();
        _ownedStates.push_back(std::move(s));
        return raw;
    }

    State* _currentState = nullptr;

private:
    mutable std::string _machineName;
    std::vector<std::unique_ptr<State>> _ownedStates;
};

}  // namespace qx
