#pragma once

#include "core/native/IDeviceIdBridge.h"

namespace qx {

// The desktop's device ids: no native device id ("simulator", which the SDK replaces by a
// stored identifier of its own), no vendor id, and no advertising id, which it answers at once
// with an empty text so that nothing waits for one.
class DesktopDeviceIdBridge final : public IDeviceIdBridge {
public:
    // "simulator".
    std::string getDeviceId(std::string_view) override { return "simulator"; }
    // Empty.
    std::string getVendorId() override { return {}; }
    // Delivers an empty advertising id at once.
    void requestAdvertisingId() override { _advertisingIdReceived.dispatch(std::string()); }
    // The empty advertising id.
    Signal<const std::string&>& advertisingIdReceived() override { return _advertisingIdReceived; }

private:
    Signal<const std::string&> _advertisingIdReceived;
};

}  // namespace qx
