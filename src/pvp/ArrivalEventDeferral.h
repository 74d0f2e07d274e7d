#pragma once

#include <functional>
#include <memory>

#include "platform/Connection.h"

namespace qx {

// Holds a step back while an arrival event is pending: with none pending it runs at once;
// otherwise the home screen is shown (where the event appears) and the check runs again at the
// next change of the current screen and at every popup removal, until the step has run. While
// it waits, the screen manager's listeners keep it; cancel ends the waits.
class ArrivalEventDeferral : public std::enable_shared_from_this<ArrivalEventDeferral> {
public:
    // Runs step now or once no event is pending; the handle may be kept to cancel it.
    static std::shared_ptr<ArrivalEventDeferral> run(std::function<void()> step);

    explicit ArrivalEventDeferral(std::function<void()> step) : _step(std::move(step)) {}
    ArrivalEventDeferral(const ArrivalEventDeferral&) = delete;
    ArrivalEventDeferral& operator=(const ArrivalEventDeferral&) = delete;

    // Drops both waits; the step does not run.
    void cancel();
    // True while the step waits for the event to go.
    bool isWaiting() const { return _popupRemoved.connected() || _screenChanged.connected(); }

    // Whether an arrival event is pending now.
    static bool hasPendingSpecialEvent();

private:
    void check();
    void waitForNextScreenChange();

    std::function<void()> _step;
    Connection _screenChanged;
    Connection _popupRemoved;
};

}  // namespace qx
