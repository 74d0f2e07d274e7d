#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against paying coins for a tried playlist, with a close button: finish completes after the VIP card
// and fails after the coins card or the back key; the close button only lets the game flow go on.
class VipVsBuyAccessInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsBuyAccess";

    explicit VipVsBuyAccessInterstitial(Value interstitial = {});
    ~VipVsBuyAccessInterstitial() override;

protected:
    void onVipClick() override;
    void onClose() override;

private:
    bool _clickedVip = false;
};

}  // namespace qx
