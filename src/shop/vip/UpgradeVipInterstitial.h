#pragma once

#include "shop/vip/AbstractNotPurchaseVipInterstitial.h"

namespace qx {

// The upgrade layout: six perk lines under "BECOME_VIP_TOOLTIP_TITLE".
class UpgradeVipInterstitial : public AbstractNotPurchaseVipInterstitial {
public:
    static constexpr const char* LINKAGE_NAME = "InterstitialVIP1";
    static constexpr const char* TRACKING_ID = "vip_becomeVipToday";

    explicit UpgradeVipInterstitial(InterstitialPtr interstitial);

    std::string trackingId() const override { return TRACKING_ID; }
};

}  // namespace qx
