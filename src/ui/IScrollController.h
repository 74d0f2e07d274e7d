#pragma once

#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

namespace qx {

// The touch-scroll engine of one scrollable area, as the toolkit's layout helpers set it up.
class IScrollController {
public:
    virtual ~IScrollController() = default;

    // Whether the finger moves the content horizontally.
    virtual bool horizontalScrollingEnabled() const = 0;
    virtual void setHorizontalScrollingEnabled(bool on) = 0;
    // Attaches the controller to the content that scrolls and the container that takes the
    // touches, with the visible area in the container's coordinates (its bounds when none).
    virtual void addScrollControll(const DisplayObjectPtr& content, const DisplayObjectContainerPtr& container,
                                   const std::optional<Rectangle>& containerViewport = std::nullopt) = 0;
    // The content's measured size, at (0, 0); none without content.
    virtual std::optional<Rectangle> contentBounds() = 0;
    // Sets the scrollable area (none: the measured content).
    virtual void setContentRect(const std::optional<Rectangle>& rect) = 0;
};

}  // namespace qx
