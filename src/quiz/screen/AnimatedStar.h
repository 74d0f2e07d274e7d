#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

namespace qx {

// One spark of the level-up: shown at opacity 0 and half size, then, after its delay, pulsing
// back and forth without end toward full opacity, full size and its rotation.
class AnimatedStar {
public:
    AnimatedStar(std::shared_ptr<DisplayObject> star, double duration, double delay, double rotation);
    ~AnimatedStar();
    AnimatedStar(const AnimatedStar&) = delete;
    AnimatedStar& operator=(const AnimatedStar&) = delete;

    void start();
    // Stops the pulse for good.
    void dispose();

    const std::shared_ptr<DisplayObject>& star() const { return _star; }

private:
    std::shared_ptr<DisplayObject> _star;
    double _duration;
    double _delay;
    double _rotation;
    Tween _tween;
};

}  // namespace qx
