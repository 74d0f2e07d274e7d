#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace qx {

// A balance header a popup shows at the top of the stage: its clip, and dispose, which takes
// the clip off the display.
class IPopupHeader {
public:
    virtual ~IPopupHeader() = default;
    virtual std::shared_ptr<DisplayObject> clip() const = 0;
    virtual void dispose() = 0;
};

}  // namespace qx
