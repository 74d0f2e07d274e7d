#pragma once

#include <memory>

#include "home/NewPvpListElement.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Point.h"
#include "platform/tween/Tween.h"

namespace qx {

class ScrollController;

// The touch handler of the home rows: a finger resting 100 ms on a row gives its action label
// the pressed colour; a nearly horizontal drag slides the row, and past 150 pixels left opens it
// over the delete button behind it; a steeper drag is left to the page scroller. The home screen
// registers the row of every press and routes the taps.
class PvpDownStatus {
public:
    // The slide that opens a row (stage pixels), and how far left of its rest an open row rests
    // (design units).
    static constexpr double DELETE_OFFSET = 150;
    // The x at which a row rests (its origin is its horizontal centre).
    static constexpr double DEFAULT_POSITION = 320;
    // The wait before a pressed row shows its press, ms.
    static constexpr TimeMs PRESS_DELAY_MS = 100;
    // A move counts as horizontal while |dx| x this stays at least |dy|.
    static constexpr double SLOPE = 0.4;
    // The settling slide, seconds.
    static constexpr double SETTLE_DURATION = 0.25;
    // Ahead of the home screen's own row handlers.
    static constexpr int LISTENER_PRIORITY = 1;

    explicit PvpDownStatus(std::shared_ptr<ScrollController> scrollController = nullptr);
    ~PvpDownStatus();
    PvpDownStatus(const PvpDownStatus&) = delete;
    PvpDownStatus& operator=(const PvpDownStatus&) = delete;

    // The scroller paused during a slide; set once by the home screen.
    void setScrollController(std::shared_ptr<ScrollController> scrollController) {
        _scrollController = std::move(scrollController);
    }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scrollController; }
    // The row pressed last; the delete button acts on it.
    NewPvpListElementPtr element() const { return _element.lock(); }

    // Every touch-down on a row: closes the row pressed before, starts the press timer and
    // follows the touch (stage pixels).
    void registerElement(const NewPvpListElementPtr& row, double stageX, double stageY);
    // Stops the press timer and gives the registered row its released colour.
    void cancelTimer();
    // Stops the press timer only (the screen left the stage).
    void stop() { _timer.cancel(); }
    // Slides the row to x in 0.25 s, linearly.
    static void slideRow(const NewPvpListElementPtr& row, double x);

    bool isPressTimerRunning() const { return _timer.active(); }
    bool isDragging() const { return _isDragging; }
    bool isLocking() const { return _isLocking; }
    bool hasClickBlocker() const { return _clickBlocker.connected(); }

private:
    void onMove(MouseEvent& event);
    void onRelease();
    void settle(const NewPvpListElementPtr& row);
    void addClickBlocker(const NewPvpListElementPtr& row);
    void detachRow();

    std::shared_ptr<ScrollController> _scrollController;
    std::weak_ptr<NewPvpListElement> _element;
    Timer _timer;
    bool _isDragging = false;
    bool _isLocking = false;
    bool _pressed = false;
    Point _firstTouch;
    double _elementPositionStartX = DEFAULT_POSITION;
    ScopedConnection _move;
    ScopedConnection _out;
    ScopedConnection _up;
    ScopedConnection _releaseOutside;
    ScopedConnection _clickBlocker;
    Lifetime _life;
};

}  // namespace qx
