#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against deleting games at the game limit: finish fails after the non-VIP card and completes after
// the VIP card.
class VipVsDeleteGamesInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsNormalMusicClips";

    explicit VipVsDeleteGamesInterstitial(Value interstitial = {});
    ~VipVsDeleteGamesInterstitial() override;

protected:
    void onAdsClick() override;
    void onClose() override;

private:
    bool _selectedDelete = false;
};

}  // namespace qx
