#pragma once

#include <memory>

#include "core/native/IOrientationListener.h"
#include "platform/Signal.h"

namespace qx {

// The app-wide relay of the orientation policy: screens follow its static signal to lay
// themselves out again when a tablet has turned.
class OrientationChangeListener {
public:
    OrientationChangeListener() = delete;

    // Starts the listener on the stage and repeats each of its dispatches on orientationChanged;
    // replaces an earlier listener.
    static void init(std::shared_ptr<IOrientationStage> stage, std::shared_ptr<IOrientationListener> listener);
    // Dispatched when a tablet's stage has turned.
    static Signal<>& orientationChanged();
    // Drops the listener and every subscriber of orientationChanged (tests).
    static void reset();
};

}  // namespace qx
