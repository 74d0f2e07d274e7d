#pragma once

#include <memory>

#include "core/native/IOrientationStage.h"
#include "platform/Signal.h"

namespace qx {

// The orientation policy over the stage's notices.
class IOrientationListener {
public:
    virtual ~IOrientationListener() = default;

    // Starts listening to the stage's orientation notices.
    virtual void init(std::shared_ptr<IOrientationStage> stage) = 0;
    // Dispatched when a change has been accepted and is relevant.
    virtual Signal<>& orientationChanged() = 0;
};

}  // namespace qx
