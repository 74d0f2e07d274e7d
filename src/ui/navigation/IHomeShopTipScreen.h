#pragma once

#include "core/async/Future.h"

namespace qx {

// The home screen as the tutorial's shop tip uses it: the shop button's completion and the
// page's vertical scrolling, held off while the tip lies over it.
class IHomeShopTipScreen {
public:
    virtual ~IHomeShopTipScreen() = default;

    // Completes on the first tap on the shop button (already complete after an earlier one).
    virtual FuturePtr getShopTipCompleted() = 0;
    // Switches the page's vertical scrolling on or off.
    virtual void setPageScrollingEnabled(bool enabled) = 0;
};

}  // namespace qx
