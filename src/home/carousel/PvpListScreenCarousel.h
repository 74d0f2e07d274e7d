#pragma once

#include <memory>

#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qx {

// The carousel at the top of the home screen: an area of HEIGHT design units across the
// stage's width, with the current slide and its auto-advance.
class PvpListScreenCarousel : public Sprite {
public:
    static constexpr double HEIGHT = 260;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;

    PvpListScreenCarousel();

    // The stage width in design units; shared by the carousel's slides.
    static double WIDTH;
    // Sets WIDTH from the stage (again after the device turned) and redraws the area.
    void recalculateWidth();

    void startAutoscroll() { _isAutoScrolling = true; }
    void stopAutoscroll() { _isAutoScrolling = false; }
    bool isAutoScrolling() const { return _isAutoScrolling; }
    // Writes the slides' texts again.
    void localize() {}
    // The slide on show; none while the carousel holds no slide.
    DisplayObjectPtr currentView() const { return nullptr; }
    // Dispatched when a change of slide has ended.
    Signal<> transitionComplete;

private:
    std::shared_ptr<Shape> _background = std::make_shared<Shape>();
    bool _isAutoScrolling = false;
};

}  // namespace qx
