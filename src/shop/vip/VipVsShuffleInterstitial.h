#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against spending a shuffle, from the playlist choice: either card completes finish at the close step;
// the VIP choice keeps the game and the screen under this one.
class VipVsShuffleInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsShuffle";

    explicit VipVsShuffleInterstitial(Value interstitial = {});
    ~VipVsShuffleInterstitial() override;

protected:
    void onClose() override;
};

}  // namespace qx
