/*
 * Runs state machines whose states map trigger texts to target states. handleTrigger() asks the
 * current state for a target and passes it to doTransition(), which calls the exit and enter hooks
 * with the same data and then dispatches the change. Targets are plain pointers, so they must live
 * as long as the transitions that name them.
 */
#include "core/StateMachine.h"

#include "core/value/ClassName.h"
#include "core/log/Logger.h"
#include "core/util/VonoEnvironment.h"

namespace qx {

void State::addTransition(const std::string& trigger, State* target) {
    if (trigger.empty() || !target) {
        Logger::deprecatedError("State", "Illegal Transition");
        return;
    }
    _transitions.insert_or_assign(trigger, StateTransition(trigger, this, target));
}

bool State::hasTransition(const std::string& trigger) const { return _transitions.count(trigger) > 0; }

State* State::getTargetState(const std::string& trigger) const {
    auto it = _transitions.find(trigger);
    return it == _transitions.end() ? nullptr : it->second.targetState();
}

const std::string& State::getStateName() const {
    // Worked out on first call rather than in the constructor, where the object would not yet have
    // its derived type.
    if (_stateName.empty()) _stateName = ClassName::shortName(*this);
    return _stateName;
}

void StateMachine::handleTrigger(const std::string& trigger, const Value& data) {
    if (!_currentState) return;
    if (State* target = _currentState->getTargetState(trigger)) doTransition(target, data);
}

void StateMachine::doTransition(State* target, const Value& data) {
    // A transition to the current state does nothing: no hooks run and no signal is sent.
    if (!target || target == _currentState) return;
    if (_currentState) _currentState->onExit(data);
    if (!VonoEnvironment::isProduction()) {
        Logger::warn("[" + getMachineName() + "] Exiting State: [" +
                     (_currentState ? _currentState->getStateName() : std::string("none")) + "] - Entering State: [" +
                     target->getStateName() + "]");
    }
    State* previous = _currentState;
    // Set before onEnter, so a trigger fired inside that hook follows the new state's transitions.
    // The nested change is then announced before this one.
    _currentState = target;
    target->onEnter(data);
    stateChanged.dispatch(previous, target);
}

void StateMachine::destroy() { machineFinished.dispatch(); }

const std::string& StateMachine::getMachineName() const {
    if (_machineName.empty()) _machineName = ClassName::shortName(*this);
    return _machineName;
}

}  // namespace qx
