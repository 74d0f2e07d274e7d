#pragma once

#include <functional>

#include "server/IPreviousOpponentsScreen.h"

namespace qx::test {

// Counts its redraws; onUpdate runs at each (say, to stop the time-out as the screen does).
class FakePreviousOpponentsScreen : public IPreviousOpponentsScreen {
public:
    ~FakePreviousOpponentsScreen() override;
    void updatePreviousOpponents() override {
        ++updates;
        if (onUpdate) onUpdate();
    }

    int updates = 0;
    std::function<void()> onUpdate;
};

}  // namespace qx::test
