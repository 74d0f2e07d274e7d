#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against mastering without the bonus, between games: either card completes finish at the close step.
class VipVsMasteryInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsMasterPlaylists";

    explicit VipVsMasteryInterstitial(Value interstitial = {});
    ~VipVsMasteryInterstitial() override;

protected:
    void onClose() override;
};

}  // namespace qx
