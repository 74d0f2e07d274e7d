/*
 * Gives the onboarding steps their shared tools: completing a step, waiting for the play screen
 * and reporting page views. Completion is passed to the machine as its single trigger, and only by
 * the step that is current.
 */
#include "ftue/FTUEStateBase.h"

#include "ftue/FTUEMachine.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

FTUEStateBase::FTUEStateBase(FTUEMachine& machine) : State(machine), _ftueMachine(machine) {}

FTUEStateBase::~FTUEStateBase() = default;

void FTUEStateBase::onQuizControllerStateChanged(StateMachine*, State*, State*) {}

bool FTUEStateBase::isCurrent() const { return _ftueMachine.currentState() == this && !_ftueMachine.isDestroyed(); }

void FTUEStateBase::stepComplete(const Value& data) {
    // Completion can arrive late, after the machine has moved on or been destroyed; firing then
    // would skip another step.
    if (!isCurrent()) return;
    _ftueMachine.handleTrigger(FTUEMachine::TRIGGER_STEP_COMPLETE, data);
}

}  // namespace qx

namespace qx {

void FTUEStateBase::whenHomeScreenIsCurrent(std::function<void()> fn) {
    // One wait at a time: a new call replaces the one still pending. Without a ScreenManager, fn
    // is dropped.
    _homeWait.disconnect();
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!screens) return;
    if (screens->isPlayScreen()) {
        fn();
        return;
    }
    _homeWait = screens->onCurrentScreenHasChanged().add(
        [this, screens, fn = std::move(fn)] {
            if (!screens->isPlayScreen()) return;
            // Ends the wait before fn runs, so a screen change made by fn does not call it again,
            // and a new wait begun by fn is not cut off.
            _homeWait.disconnect();
            fn();
        },
        _life);
}

void FTUEStateBase::trackPageView(const std::string& pageName) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    const std::optional<std::string> source = screens ? screens->getCurrentScreenPageTrackingName() : std::nullopt;
    // The view points into source, which lives until the call returns.
    tracker->pageView(pageName, source ? std::optional<std::string_view>(*source) : std::nullopt);
}

}  // namespace qx
