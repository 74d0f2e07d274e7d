#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"

namespace qx {

// The native, vendor and advertising identifiers of the device.
class IDeviceIdProvider {
public:
    virtual ~IDeviceIdProvider() = default;

    // Succeeds once all three ids are known; fails when they are not within 5000 ms.
    virtual FuturePtr init() = 0;
    // The native device id, or "simulator" without a native side.
    virtual std::string getID() = 0;
    // The vendor id; empty when there is none.
    virtual std::string getIDFV() = 0;
    // The advertising id once delivered.
    virtual std::optional<std::string> getIDFA() = 0;
};

}  // namespace qx
