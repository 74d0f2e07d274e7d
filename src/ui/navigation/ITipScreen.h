#pragma once

#include <string>

namespace qx {

// A screen that is told when a tutorial tip is shown over it.
class ITipScreen {
public:
    virtual ~ITipScreen() = default;

    // The tip of that tutorial state is now shown over the screen.
    virtual void onShowTip(const std::string& state) = 0;
};

}  // namespace qx
