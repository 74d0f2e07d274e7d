#pragma once

#include "shop/vip/AbstractNotPurchaseVipInterstitial.h"

namespace qx {

// The several-games layout: six perk lines under "VIP_TITLE_N_GAMES_SAME_TIME".
class NGamesVipInterstitial : public AbstractNotPurchaseVipInterstitial {
public:
    static constexpr const char* LINKAGE_NAME = "InterstitialVIP2";
    static constexpr const char* TRACKING_ID = "vip_playMoreGames";

    explicit NGamesVipInterstitial(InterstitialPtr interstitial);

    std::string trackingId() const override { return TRACKING_ID; }
};

}  // namespace qx
