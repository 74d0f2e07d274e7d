#include "shop/OffersProxy.h"

#include "core/native/DeviceUtil.h"

namespace qx {

std::string OffersProxy::getDeviceTypeForOffers() {
    if (!DeviceUtil::isMobile()) return "Canvas";
    return DeviceUtil::isAndroid() ? DeviceUtil::TYPE_ANDROID : DeviceUtil::TYPE_IOS;
}

}  // namespace qx
