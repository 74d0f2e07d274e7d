#pragma once

#include <memory>

#include "platform/Loop.h"

namespace qx {

class ScrollController;

// The home rows' swipe-to-delete tracker, over the page scroller it is given: the press timer
// that highlights a pressed row.
class PvpDownStatus {
public:
    // The wait before a pressed row shows its press, ms.
    static constexpr double PRESS_DELAY_MS = 100;

    explicit PvpDownStatus(std::shared_ptr<ScrollController> scrollController);

    // Cancels a pending press highlight (the page moved, or the screen left).
    void stopPressTimer() { _pressTimer.cancel(); }
    bool isPressTimerRunning() const { return _pressTimer.active(); }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scrollController; }

private:
    std::shared_ptr<ScrollController> _scrollController;
    Timer _pressTimer;
};

}  // namespace qx
