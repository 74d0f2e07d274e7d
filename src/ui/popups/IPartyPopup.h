#pragma once

#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// A party popup: onDestroy is dispatched once, with the popup, when its destroy() runs, which
// happens whenever the screen manager removes it.
class IPartyPopup {
public:
    virtual ~IPartyPopup() = default;

    virtual Signal<DisplayObjectPtr>& onDestroy() = 0;
};

}  // namespace qx
