/*
 * Follows one pressed row at a time: registerElement moves the listeners to the new row, onMove
 * turns the finger's offset into the row's x, and onRelease lets settle slide it to its resting
 * place. Where it rests is read from the row's own delete flag, which onMove sets and a press on
 * another row clears. The row is held weakly, so it can go away during a press and the handlers
 * check for that.
 */
#include "home/PvpDownStatus.h"

#include <algorithm>
#include <cmath>

#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

PvpDownStatus::PvpDownStatus(std::shared_ptr<ScrollController> scrollController)
    : _scrollController(std::move(scrollController)) {}

PvpDownStatus::~PvpDownStatus() { detachRow(); }

void PvpDownStatus::registerElement(const NewPvpListElementPtr& row, double stageX, double stageY) {
    if (!row) return;
    // 1. The row pressed before closes.
    if (auto previous = _element.lock(); previous && previous != row) {
        // The flag is cleared first because settle reads it to choose the target: 320 when closed,
        // 170 when open.
        previous->toggleDelete(false);
        settle(previous);
    }
    // Needed even when the same row is pressed again: a click blocker that saw no click would
    // otherwise swallow this press's tap.
    detachRow();
    // 2.
    _element = row;
    // An open row starts at 170 and offsets are added to that: 60 to the right gives 230, while
    // 200 is capped at 320.
    _elementPositionStartX = row->x();
    _timer.cancel();
    std::weak_ptr<NewPvpListElement> weak = row;
    _timer = Loop::current().setTimeout(PRESS_DELAY_MS, [weak] {
        if (auto pressed = weak.lock()) pressed->onMouseDown();
    });
    _firstTouch = {stageX, stageY};
    _pressed = true;
    // 3.
    _isDragging = true;
    // 4. A game the opponent ended never slides.
    if (row->shouldGameOver()) return;
    _move = row->addEventListener(MouseEvent::MOUSE_MOVE, [this](MouseEvent& e) { onMove(e); }, _life, false,
                                  LISTENER_PRIORITY);
    _out = row->addEventListener(MouseEvent::MOUSE_OUT, [this] { onRelease(); }, _life, false, LISTENER_PRIORITY);
    _up = row->addEventListener(MouseEvent::MOUSE_UP, [this] { onRelease(); }, _life, false, LISTENER_PRIORITY);
    _releaseOutside =
        row->addEventListener(MouseEvent::RELEASE_OUTSIDE, [this] { onRelease(); }, _life, false, LISTENER_PRIORITY);
}

void PvpDownStatus::cancelTimer() {
    _timer.cancel();
    if (auto row = _element.lock()) row->onMouseUp();
}

void PvpDownStatus::onMove(MouseEvent& event) {
    auto row = _element.lock();
    if (!_isDragging || !row) return;
    const double dx = event.stageX() - _firstTouch.x;
    const double dy = event.stageY() - _firstTouch.y;
    // 1. Too steep: the rest of this press belongs to the scroller (or keeps the row still).
    if (std::abs(dx) * SLOPE < std::abs(dy)) {
        // Stays off until the next registerElement, even if the finger levels out. For dx 100 the
        // limit is dy 40: at 41 the drag ends and the row stays where it is until the release
        // settles it.
        _isDragging = false;
        return;
    }
    // 2.
    if (!_isLocking) {
        _isLocking = true;
        if (_scrollController) _scrollController->pauseScrolling();
        cancelTimer();
    }
    if (dx < 0) {
        // 3. Pixels taken as design units, without limit.
        row->setX(_elementPositionStartX + dx);
        if (std::abs(dx) > DELETE_OFFSET) {
            event.stopImmediatePropagation();
            addClickBlocker(row);
            row->toggleDelete(true);
        }
    } else {
        // 4.
        row->setX(std::min(_elementPositionStartX + dx, DEFAULT_POSITION));
    }
}

void PvpDownStatus::onRelease() {
    // A touch can end with more than one of the three release events; only the first settles the
    // row and resumes the scroller.
    if (!_pressed) return;
    _pressed = false;
    settle(_element.lock());
    _isDragging = false;
    _firstTouch = {0, 0};
    _isLocking = false;
    if (_scrollController) _scrollController->resumeScrolling();
    _elementPositionStartX = DEFAULT_POSITION;
}

void PvpDownStatus::settle(const NewPvpListElementPtr& row) {
    if (!row || row->x() == DEFAULT_POSITION) return;
    slideRow(row, row->shouldDelete() ? DEFAULT_POSITION - DELETE_OFFSET : DEFAULT_POSITION);
}

void PvpDownStatus::slideRow(const NewPvpListElementPtr& row, double x) {
    if (!row) return;
    // A slide still running would go on writing x against the new one.
    Tween::killTweensOf(row, {"x"});
    Tween::to(row, SETTLE_DURATION, {{"x", x}}, {.ease = "linear"});
}

void PvpDownStatus::addClickBlocker(const NewPvpListElementPtr& row) {
    // Reached on every move past the limit, but one blocker is enough. It removes itself at the
    // first click, so only that click is kept from the listeners of lower priority.
    if (_clickBlocker.connected()) return;
    _clickBlocker = row->addEventListener(
        MouseEvent::CLICK,
        [this](MouseEvent& e) {
            _clickBlocker.disconnect();
            e.stopImmediatePropagation();
        },
        _life, false, LISTENER_PRIORITY);
}

void PvpDownStatus::detachRow() {
    _move.disconnect();
    _out.disconnect();
    _up.disconnect();
    _releaseOutside.disconnect();
    _clickBlocker.disconnect();
}

}  // namespace qx
