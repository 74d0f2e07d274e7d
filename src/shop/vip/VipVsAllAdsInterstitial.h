#pragma once

#include "platform/Connection.h"
#include "platform/Loop.h"
#include "shop/vip/VipOfferInterstitialBase.h"

namespace qx {

// VIP against all the ads, between games. "NO_THANKS" stops the game flow and shows an
// interstitial ad, then the home screen; without a ready ad it waits behind the loading overlay
// for a load, at most AD_LOAD_WAIT_MS, and goes home when the load fails or never answers.
class VipVsAllAdsInterstitial : public VipOfferInterstitialBase {
public:
    static constexpr const char* CLIP = "InterstitialStopSeeingAds";
    // The longest wait for the ad service's load result.
    static constexpr TimeMs AD_LOAD_WAIT_MS = 10000;

    explicit VipVsAllAdsInterstitial(Value interstitial = {});
    ~VipVsAllAdsInterstitial() override;

protected:
    void onNoThanks() override;

private:
    void onLoadInterstitialResult(bool wasLoaded);
    // The loaded ad, then home.
    void showAdThenGoHome();
    void endWait();

    ScopedConnection _loadResult;
    Timer _loadWait;
    bool _showsLoading = false;
    Lifetime _ads;
};

}  // namespace qx
