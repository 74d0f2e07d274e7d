#include "shop/OffersProxy.h"

#include <memory>

#include "core/native/DeviceUtil.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::unique_ptr<OffersProxy>& current() {
    static std::unique_ptr<OffersProxy> proxy;
    return proxy;
}

const InstanceResets::Registration registration(InstanceResets::Game, &OffersProxy::resetInstance);

}  // namespace

std::string OffersProxy::getDeviceTypeForOffers() {
    if (!DeviceUtil::isMobile()) return "Canvas";
    return DeviceUtil::isAndroid() ? DeviceUtil::TYPE_ANDROID : DeviceUtil::TYPE_IOS;
}

OffersProxy& OffersProxy::instance() {
    if (!current()) current() = std::make_unique<OffersProxy>();
    return *current();
}

void OffersProxy::resetInstance() { current().reset(); }

void OffersProxy::purge() { _availableGenreLocales.reset(); }

}  // namespace qx
