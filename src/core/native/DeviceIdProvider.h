#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/IDeviceIdBridge.h"
#include "core/native/IDeviceIdProvider.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// The device-ids service: reads the device and vendor ids at construction and asks for the
// advertising id; the init future succeeds once all three are known and fails when they are
// not within 5000 ms of a call of init. Without a bridge the device id is "simulator", there
// is no vendor id and the advertising id never comes.
class DeviceIdProvider final : public IDeviceIdProvider {
public:
    // How long init waits for the three ids.
    static constexpr TimeMs INIT_TIMEOUT_MS = 5000;
    // The device id without a native side.
    static constexpr const char* SIMULATOR_ID = "simulator";

    explicit DeviceIdProvider(std::shared_ptr<IDeviceIdBridge> bridge);

    // The init future; fails (with null) 5000 ms after the earliest call made while it was
    // pending unless the ids are known by then. Once failed it stays failed.
    FuturePtr init() override;
    // The device id, or "simulator".
    std::string getID() override { return _id; }
    // The vendor id read at construction.
    std::string getIDFV() override { return _idfv; }
    // The advertising id once delivered (also after init failed).
    std::optional<std::string> getIDFA() override { return _idfa; }

private:
    void countId();

    std::shared_ptr<IDeviceIdBridge> _bridge;
    std::string _id;
    std::string _idfv;
    std::optional<std::string> _idfa;
    int _count = 0;
    TriggerFuturePtr _initFuture = std::make_shared<TriggerFuture>();
    ScopedConnection _advertisingIdConnection;
    Lifetime _lifetime;
};

}  // namespace qx
