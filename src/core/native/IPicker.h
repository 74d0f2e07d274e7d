#pragma once

#include "core/native/ScreenRect.h"

namespace qx {

// A native value picker made by the alert service.
class IPicker {
public:
    virtual ~IPicker() = default;

    // Shows the picker.
    virtual void show() = 0;
    // Hides the picker.
    virtual void hide() = 0;
    // Removes the picker for good.
    virtual void dispose() = 0;
    // The rectangle it covers.
    virtual ScreenRect frame() = 0;
};

}  // namespace qx
