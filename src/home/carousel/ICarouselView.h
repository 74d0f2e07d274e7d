#pragma once

#include "home/carousel/CarouselViewInfo.h"
#include "platform/display/MouseEvent.h"

namespace qx {

// What every slide of the home carousel offers to the carousel list.
class ICarouselView {
public:
    virtual ~ICarouselView() = default;
    // The record the slide was built with; may be null.
    virtual CarouselViewInfoPtr info() const = 0;
    // The player tapped the slide while it was current; the event holds the touch-down point.
    virtual void handleClick(const MouseEvent& tap) = 0;
    // Writes the slide's texts again after a language change.
    virtual void localize() = 0;
};

}  // namespace qx
