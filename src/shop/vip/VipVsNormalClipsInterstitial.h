#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against hearing normal clips, between games: either card completes finish at the close step.
class VipVsNormalClipsInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsNormalMusicClips";

    explicit VipVsNormalClipsInterstitial(Value interstitial = {});
    ~VipVsNormalClipsInterstitial() override;

protected:
    void onClose() override;
};

}  // namespace qx
