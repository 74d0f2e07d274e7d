#include "tracking/sdk/TrackingService.h"

#include <memory>

#include "core/native/IStorageManager.h"
#include "core/sdk/Vono.h"
#include "core/util/GUID.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Tracking, &TrackingService::resetInstance);

std::unique_ptr<TrackingService>& current() {
    static std::unique_ptr<TrackingService> service;
    return service;
}
}  // namespace

TrackingService::TrackingService() = default;

TrackingService::~TrackingService() = default;

TrackingService& TrackingService::instance() {
    auto& s = current();
    if (!s) s.reset(new TrackingService());
    return *s;
}

void TrackingService::resetInstance() { current().reset(); }

void TrackingService::preInitConfig(const std::optional<std::string>& given) {
    if (_installId) return;
    const auto& storage = Vono::storage();
    const std::string key(INSTALL_ID);
    std::optional<std::string> stored = storage ? storage->loadText(key) : std::nullopt;
    if (stored && stored->empty()) stored.reset();
    _installId = given ? given : stored ? stored : std::optional<std::string>(GUID::create() + "Quavix");
    if (storage && (!stored || (given && *given != *stored))) storage->storeText(key, *_installId);
}

}  // namespace qx
