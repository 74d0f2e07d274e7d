#pragma once

#include "core/native/INetworkInfo.h"

namespace qx::test {

// Network state set by the test.
class FakeNetworkInfo : public INetworkInfo {
public:
    ~FakeNetworkInfo() override;
    bool connected = true;
    bool onWifi = true;
    int initCount = 0;

    void init() override { ++initCount; }
    bool isConnected() override { return connected; }
    bool isOnWifi() override { return onWifi; }
    Signal<bool>& connectionChanged() override { return changed; }
    // Sets the connectivity and tells of the change, as a device does.
    void setConnected(bool value) {
        if (value == connected) return;
        connected = value;
        changed.dispatch(value);
    }
    Signal<bool> changed;
};

}  // namespace qx::test
