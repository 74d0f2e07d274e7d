#pragma once

#include "core/native/INetworkInfo.h"

namespace qx {

// Network state without a native side: always online and on Wi-Fi.
class DesktopNetworkInfo final : public INetworkInfo {
public:
    // Nothing to listen to.
    void init() override {}
    // Always true.
    bool isConnected() override { return true; }
    // Always true.
    bool isOnWifi() override { return true; }
};

}  // namespace qx
