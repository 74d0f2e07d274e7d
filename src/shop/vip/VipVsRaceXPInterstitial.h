#pragma once

#include "shop/vip/VipOfferInterstitialBase.h"

namespace qx {

// VIP for the experience of the mastery race, between games; "NO_THANKS" lets the game flow go on.
class VipVsRaceXPInterstitial : public VipOfferInterstitialBase {
public:
    static constexpr const char* CLIP = "InterstitialTop100InRace";

    explicit VipVsRaceXPInterstitial(Value interstitial = {});
    ~VipVsRaceXPInterstitial() override;

protected:
    void onNoThanks() override;
};

}  // namespace qx
