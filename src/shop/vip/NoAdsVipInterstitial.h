#pragma once

#include "shop/vip/AbstractNotPurchaseVipInterstitial.h"

namespace qx {

// The no-ads layout: five perk lines, the no-ads perk being its title "VIP_TITLE_NO_ADS".
class NoAdsVipInterstitial : public AbstractNotPurchaseVipInterstitial {
public:
    static constexpr const char* LINKAGE_NAME = "InterstitialVIP3";
    static constexpr const char* TRACKING_ID = "vip_no3rdPartyAds";

    explicit NoAdsVipInterstitial(InterstitialPtr interstitial);

    std::string trackingId() const override { return TRACKING_ID; }
};

}  // namespace qx
