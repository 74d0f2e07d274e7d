/*
 * Slides the scroll window from an enter-frame listener; the connection in _frames is both the
 * running state and the switch, so emptying it ends the slide.
 */
#include "results/AutoScrollScrollController.h"

#include "platform/display/DisplayEventType.h"

namespace qx {

void AutoScrollScrollController::startAutoScroll(double viewportWidth, double contentWidth) {
    _viewportWidth = viewportWidth;
    _contentWidth = contentWidth;
    auto holder = container();
    if (!holder) return;
    _frames = holder->addEventListener(DisplayEventType::ENTER_FRAME, [this] { slide(); });
}

void AutoScrollScrollController::stopAutoScroll() { _frames = {}; }

void AutoScrollScrollController::removeScrollControll() {
    stopAutoScroll();
    ScrollController::removeScrollControll();
}

void AutoScrollScrollController::slide() {
    // Tested before the pause, so a touch while paused also ends the slide.
    if (touchingScreen()) {
        stopAutoScroll();
        return;
    }
    if (_paused) return;
    const Point at = scrollPosition();
    // A viewport of 300 over content of 1000 stops at x = 700.
    if (at.x + _viewportWidth >= _contentWidth) {
        stopAutoScroll();
        return;
    }
    scrollToXY(at.x + 1, at.y);
}

}  // namespace qx
