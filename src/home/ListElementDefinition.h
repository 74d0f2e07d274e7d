#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

class NewPvpListElement;
class PvPStatus;

// One cell of a home list section, made when the section is built and never reused: where it
// lies in the section and, while it is on screen, its row and what shows it (the row, or its
// snapshot).
struct ListElementDefinition {
    std::shared_ptr<PvPStatus> pvpStatus;
    // The cell's extent in the section's coordinates; bottom = top + the cell height.
    double top = 0;
    double bottom = 0;
    std::shared_ptr<NewPvpListElement> elementSprite;
    DisplayObjectPtr elementDisplayed;
    std::shared_ptr<DisplayObjectContainer> container;
    bool isLast = false;
};

}  // namespace qx
