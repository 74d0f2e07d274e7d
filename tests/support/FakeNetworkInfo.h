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
};

}  // namespace qx::test
