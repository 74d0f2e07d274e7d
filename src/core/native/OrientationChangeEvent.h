#pragma once

#include <memory>
#include <string_view>

#include "core/native/DeviceOrientation.h"
#include "platform/Event.h"

namespace qx {

// A change of the stage's orientation: announced before it happens (preventDefault cancels it)
// and after it has happened.
class OrientationChangeEvent final : public Event {
public:
    // The type of the notice before the change; cancelable.
    static constexpr const char* ORIENTATION_CHANGING = "orientationChanging";
    // The type of the notice after the change.
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";

    OrientationChangeEvent(const char* type, DeviceOrientation beforeOrientation, DeviceOrientation afterOrientation)
        : Event(type, false, std::string_view(type) == ORIENTATION_CHANGING),
          _before(beforeOrientation),
          _after(afterOrientation) {}

    // The orientation before the change.
    DeviceOrientation beforeOrientation() const { return _before; }
    // The orientation after the change.
    DeviceOrientation afterOrientation() const { return _after; }

private:
    DeviceOrientation _before;
    DeviceOrientation _after;
};

using OrientationChangeEventPtr = std::shared_ptr<OrientationChangeEvent>;

}  // namespace qx
