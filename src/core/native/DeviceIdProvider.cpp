/*
 * Counts the ids as they become known and completes the shared init future on the third, while
 * init starts a timer that fails it if still pending.
 */
#include "core/native/DeviceIdProvider.h"

#include "core/util/VonoSdkConstants.h"

namespace qx {

namespace {

constexpr int ID_COUNT = 3;

}  // namespace

DeviceIdProvider::DeviceIdProvider(std::shared_ptr<IDeviceIdBridge> bridge) : _bridge(std::move(bridge)) {
    _id = _bridge ? _bridge->getDeviceId(VonoSdkConstants::DEVICE_ID_SALT) : SIMULATOR_ID;
    countId();
    if (_bridge) _idfv = _bridge->getVendorId();
    countId();
    // Without a bridge the count stops at 2, so only the timer can end the future.
    if (!_bridge) return;
    _advertisingIdConnection = _bridge->advertisingIdReceived().add([this](const std::string& id) {
        _advertisingIdConnection.disconnect();
        _idfa = id;
        countId();
    });
    // Requested after connecting, so an id delivered during this call is caught.
    _bridge->requestAdvertisingId();
}

void DeviceIdProvider::countId() {
    if (++_count == ID_COUNT) _initFuture->complete();
}

FuturePtr DeviceIdProvider::init() {
    Loop::current().callLater(
        INIT_TIMEOUT_MS,
        [future = _initFuture] {
            if (!future->isComplete()) future->fail();
        },
        _lifetime);
    return _initFuture;
}

}  // namespace qx
