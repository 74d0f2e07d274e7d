#pragma once

#include "core/async/Future.h"

namespace qx {

// What the screen manager asks of the home screen: its reveal over the start-up splash and the
// rebuilding of its lists after the player's data changed.
class IHomeScreenReveal {
public:
    virtual ~IHomeScreenReveal() = default;

    // Prepares the reveal before the screen is shown over the splash.
    virtual void readyForTransition() = 0;
    // Starts the reveal; completes when it has run.
    virtual FuturePtr startTransition() = 0;
    // Marks the lists for rebuilding.
    virtual void onDataUpdated() = 0;
};

}  // namespace qx
