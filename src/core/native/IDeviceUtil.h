#pragma once

#include <string>

namespace qx {

// The SDK's view of the device model.
class IDeviceUtil {
public:
    virtual ~IDeviceUtil() = default;

    // The model text, starting with a blank (" iPhone12,1").
    virtual std::string getDeviceModel() = 0;
};

}  // namespace qx
