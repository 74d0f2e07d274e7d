#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Loop.h"
#include "ui/IDestroyable.h"

namespace qx {

class Party;

// The clock of one party: while its party runs it dispatches "updateTime" every second, and
// "updateState" whenever the party's state differs from the last one seen; once the party has
// ended it ticks again when the results are due, and it stops when the party is in "collect".
// The last state seen outlives a change of party.
class PartyTimeWatcher : public EventDispatcher, public IDestroyable {
public:
    static constexpr const char* UPDATE_TIME = "updateTime";
    static constexpr const char* UPDATE_STATE = "updateState";
    // The tick of a party that has not ended, and the shortest tick of one that has.
    static constexpr TimeMs TICK_MS = 1000;

    PartyTimeWatcher() = default;
    ~PartyTimeWatcher() override = default;

    // The watched party; null when none.
    virtual const std::shared_ptr<Party>& party() const { return _party; }
    // The same party again: nothing; null: destroy(); another party: watched and updated at once.
    virtual void setParty(const std::shared_ptr<Party>& party);
    // Stops the clock and forgets the party; the last state seen stays.
    void destroy() override;

    // The state seen last; none before the first update.
    const std::optional<std::string>& lastState() const { return _lastState; }
    // Whether the clock is running.
    bool isRunning() const { return _timer.active(); }

protected:
    // Called after each "updateTime" and "updateState"; empty here.
    virtual void onUpdateTime() {}
    virtual void onUpdateState() {}

private:
    void update();

    std::shared_ptr<Party> _party;
    Timer _timer;
    TimeMs _interval = 0;
    std::optional<std::string> _lastState;
};

}  // namespace qx
