#include "practice/PracticeModeStateFinished.h"

#include "practice/PracticeModeMachine.h"
#include "practice/PracticeModeStateResults.h"

namespace qx {

void PracticeModeStateFinished::onEnter(const Value&) {
    PracticeModeMachine& practice = getMachine();
    const FuturePtr posting = practice.waitingForAllAsyncCalls;
    if (!posting || posting->isComplete()) {
        triggerComplete();
        return;
    }
    // The post keeps the machine alive until it has ended, also once a newer game has replaced
    // it; the wait itself holds the machine weakly.
    practice.stateResults()->holdMachineUntilPosted();
    const Guard alive = practice.lifetime().guard();
    posting->onResult([this, alive] {
        if (!alive.expired()) triggerComplete();
    });
}

}  // namespace qx
