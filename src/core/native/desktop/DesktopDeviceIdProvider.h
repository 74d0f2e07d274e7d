#pragma once

#include "core/native/IDeviceIdProvider.h"

namespace qx {

// Device ids without a native side: the id "simulator", no vendor or advertising id, and an
// init future that has already succeeded.
class DesktopDeviceIdProvider final : public IDeviceIdProvider {
public:
    // Already succeeded: no id will arrive later.
    FuturePtr init() override { return Future::completed(); }
    // "simulator".
    std::string getID() override { return "simulator"; }
    // Empty.
    std::string getIDFV() override { return {}; }
    // Nothing.
    std::optional<std::string> getIDFA() override { return std::nullopt; }
};

}  // namespace qx
