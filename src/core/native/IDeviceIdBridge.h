#pragma once

#include <string>
#include <string_view>

#include "platform/Signal.h"

namespace qx {

// The native device-id side: the device id, the vendor id, and the advertising id, which
// arrives later by notice.
class IDeviceIdBridge {
public:
    virtual ~IDeviceIdBridge() = default;

    // The device id, salted with salt.
    virtual std::string getDeviceId(std::string_view salt) = 0;
    // The vendor id; empty when there is none.
    virtual std::string getVendorId() = 0;
    // Asks for the advertising id, which advertisingIdReceived delivers.
    virtual void requestAdvertisingId() = 0;
    // Delivers the advertising id.
    virtual Signal<const std::string&>& advertisingIdReceived() = 0;
};

}  // namespace qx
