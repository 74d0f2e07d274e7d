#pragma once

#include <memory>

#include "core/async/Future.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"

namespace qx {

// A purchase fly-in of one kind of item, played by a balance header: pictures burst out around
// the middle and fly into the counter.
class ISingleItemAnimation {
public:
    virtual ~ISingleItemAnimation() = default;

    // Flies the items to the target (stage coordinates, read once); completes when the flight
    // has ended and the animation is already off the display.
    virtual FuturePtr play(const Point& target) = 0;
    // The animation itself, for the caller to add to the display.
    virtual std::shared_ptr<DisplayObjectContainer> asSprite() = 0;
    // Stops the animation and takes it off its parent; a pending result then never completes.
    virtual void dispose() = 0;
};

}  // namespace qx
