#pragma once

#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against choosing among the player's own playlists (counted in the non-VIP label): finish fails
// after the non-VIP card and completes after the VIP card, which keeps the game and the screen under this one.
class VipVsChooseInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsChooseFromThreePlaylists";

    explicit VipVsChooseInterstitial(Value interstitial = {});
    ~VipVsChooseInterstitial() override;

protected:
    void onAddedToStage() override;
    void onAdsClick() override;
    void onClose() override;

private:
    bool _selectedAds = false;
};

}  // namespace qx
