/*
 * Each update reports a changed state first, then the time, and finally picks the interval for the
 * next tick.
 */
#include "party/logic/PartyTimeWatcher.h"

#include <algorithm>
#include <cmath>

#include "core/util/TimeUtil.h"
#include "party/logic/Party.h"

namespace qx {

void PartyTimeWatcher::setParty(const std::shared_ptr<Party>& party) {
    if (party == _party) return;
    if (!party) {
        destroy();
        return;
    }
    _party = party;
    update();
}

void PartyTimeWatcher::destroy() {
    _timer.cancel();
    _interval = 0;
    _party.reset();
}

void PartyTimeWatcher::update() {
    if (!_party) return;
    // This copy keeps the party alive if a listener calls destroy(), and shows afterwards whether
    // the party was changed.
    const std::shared_ptr<Party> party = _party;
    const std::string state = party->getState();
    if (state != _lastState) {
        // Stored before dispatching, so an update() nested in a listener does not report the same
        // state again.
        _lastState = state;
        dispatchEvent(UPDATE_STATE);
        onUpdateState();
    }
    dispatchEvent(UPDATE_TIME);
    onUpdateTime();
    // A listener that changed the party has updated the clock for the new one.
    if (_party != party) return;

    if (_lastState == Party::STATE_COLLECT) {
        _timer.cancel();
        _interval = 0;
        return;
    }
    TimeMs interval = TICK_MS;
    if (party->isEnded()) {
        // Results due in 90.5 s give 90500 ms; 0.2 s gives 200, raised to 1000.
        const double untilComplete = std::ceil((party->completeTime() - TimeUtil::serverTime()) * 1000);
        interval = std::max<TimeMs>(TICK_MS, std::isfinite(untilComplete) ? static_cast<TimeMs>(untilComplete) : 0);
    }
    if (_timer.active() && interval == _interval) return;
    _interval = interval;
    _timer = Loop::current().setInterval(interval, [this] { update(); });
}

}  // namespace qx
