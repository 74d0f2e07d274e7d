#pragma once

#include "platform/Connection.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

// A horizontal scroller that moves its window 1 unit to the right on every frame, until the
// window reaches the content's right edge or the player first touches it; from that touch on it
// moves only by hand.
class AutoScrollScrollController : public ScrollController {
public:
    // Starts sliding a window of viewportWidth over content of contentWidth (content units).
    void startAutoScroll(double viewportWidth, double contentWidth);
    // Holds the sliding (a screenshot); resumeAutoScroll goes on unless it ended.
    void pauseAutoScroll() { _paused = true; }
    void resumeAutoScroll() { _paused = false; }
    // Ends the sliding for good.
    void stopAutoScroll();
    void removeScrollControll() override;

    bool autoScrolling() const { return _frames.connected(); }

private:
    void slide();

    double _viewportWidth = 0;
    double _contentWidth = 0;
    bool _paused = false;
    ScopedConnection _frames;
};

}  // namespace qx
