#pragma once

#include <string>

#include "core/native/IDeviceIdBridge.h"

namespace qx::test {

// A native device-id side with set ids; the test delivers the advertising id when it wants.
class FakeDeviceIdBridge : public IDeviceIdBridge {
public:
    ~FakeDeviceIdBridge() override;
    std::string deviceId = "native-device-id";
    std::string vendorId = "vendor-id";
    std::string saltSeen;
    int advertisingRequests = 0;

    std::string getDeviceId(std::string_view salt) override {
        saltSeen = std::string(salt);
        return deviceId;
    }
    std::string getVendorId() override { return vendorId; }
    void requestAdvertisingId() override { ++advertisingRequests; }
    Signal<const std::string&>& advertisingIdReceived() override { return _received; }

    // The native side delivers the advertising id.
    void deliverAdvertisingId(const std::string& id) { _received.dispatch(id); }
    // The number of listeners of the notice.
    std::size_t numListeners() const { return _received.numListeners(); }

private:
    Signal<const std::string&> _received;
};

}  // namespace qx::test
