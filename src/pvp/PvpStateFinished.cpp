#include "pvp/PvpStateFinished.h"

#include "pvp/PvpMachine.h"

namespace qx {

void PvpStateFinished::onEnter(const Value&) {
    PvpMachine& pvp = getMachine();
    FuturePtr sending = pvp.waitingForAllAsyncCalls;
    if (!sending) {
        machine.handleTrigger(PvpMachine::TRIGGER_READY_FOR_DESTRUCTION);
        return;
    }
    // The machine stays alive while it waits, even once a newer game has replaced it.
    std::shared_ptr<PvpMachine> keepAlive = pvp.weak_from_this().lock();
    const Guard alive = pvp.lifetime().guard();
    sending->onResult([keepAlive, alive, raw = &pvp] {
        if (alive.expired()) return;
        raw->handleTrigger(PvpMachine::TRIGGER_READY_FOR_DESTRUCTION);
    });
}

}  // namespace qx
