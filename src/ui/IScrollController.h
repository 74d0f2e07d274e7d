#pragma once

#include <memory>

#include "platform/display/Rectangle.h"

namespace qx {

class DisplayObject;
class DisplayObjectContainer;

// The touch-scroll engine of one scrollable area, as MobileUIUtils sets it up; the scroll
// controller implements it.
class IScrollController {
public:
    virtual ~IScrollController() = default;
    // Whether the area scrolls sideways.
    virtual void setHorizontalScrollingEnabled(bool enabled) = 0;
    // Attaches the controller to the content inside the container, seen through the viewport.
    virtual void addScrollControll(const std::shared_ptr<DisplayObject>& content,
                                   const std::shared_ptr<DisplayObjectContainer>& container, const Rectangle& viewport) = 0;
    // The content's measured size, at 0, 0.
    virtual Rectangle contentBounds() const = 0;
    // Sets the scrollable area.
    virtual void setContentRect(const Rectangle& rect) = 0;
};

}  // namespace qx
