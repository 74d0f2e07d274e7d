#pragma once

#include <optional>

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
    // The rectangle it covers on the stage; none when unknown.
    virtual std::optional<ScreenRect> frame() = 0;
};

}  // namespace qx
