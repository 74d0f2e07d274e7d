#pragma once

#include <functional>

namespace qx {

// A welcome loading screen as the screen manager waits on it: a change away from it waits for
// the loading step now playing.
class IWelcomeLoadingSteps {
public:
    virtual ~IWelcomeLoadingSteps() = default;

    // Calls callback when the step now playing has reached its last frame; callbacks still
    // waiting when the screen starts its transition out are dropped.
    virtual void onCompletedNextSubAnimation(std::function<void()> callback) = 0;
};

}  // namespace qx
