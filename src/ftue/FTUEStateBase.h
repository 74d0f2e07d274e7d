#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/StateMachine.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"

namespace qx {

class FTUEMachine;

// The base of the onboarding steps: a state of one FTUEMachine graph that hears the quiz
// controller's state changes while it is current and moves the machine on when it is done.
class FTUEStateBase : public State {
public:
    explicit FTUEStateBase(FTUEMachine& machine);
    ~FTUEStateBase() override;

    FTUEMachine& getMachine() const { return _ftueMachine; }

    // A state change of the quiz controller's running game machine while this step is current;
    // nothing by default.
    virtual void onQuizControllerStateChanged(StateMachine* gameMachine, State* previousState, State* newState);
    // Called on the current step when the machine is destroyed; nothing by default.
    virtual void destroy() {}

protected:
    // Fires the machine's step trigger with data, only while this step is current and the
    // machine lives on: a listener left over from an earlier visit moves nothing. The machine
    // may be destroyed inside (the completion chain): touch no member afterwards.
    void stepComplete(const Value& data = {});
    bool isCurrent() const;
    // Runs fn now when the home screen is current, else at the first change of screen after
    // which it is; a later call or the step's exit drops a wait.
    void whenHomeScreenIsCurrent(std::function<void()> fn);
    void stopWaitingForHomeScreen() { _homeWait.disconnect(); }
    // Sends the page view, with the current screen's page name as its source.
    static void trackPageView(const std::string& pageName);

    // Listeners of this step, ended when the step is destroyed.
    Lifetime _life;

private:
    FTUEMachine& _ftueMachine;
    ScopedConnection _homeWait;
};

}  // namespace qx
