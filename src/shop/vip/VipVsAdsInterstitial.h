#pragma once

#include "platform/Connection.h"
#include "platform/Loop.h"
#include "shop/vip/VipVsAdsInterstitialBase.h"

namespace qx {

// VIP against watching an ad, between games. The ad card shows an interstitial ad (after the
// ad consent popup for an EU player without consent): a ready ad runs the close step when it
// ends; otherwise the screen waits behind the loading overlay for a load, offering a close button
// after 2 s; a loaded ad then ends on the home screen, a failed load runs the close step. The
// close step marks that the player was asked and completes finish.
class VipVsAdsInterstitial : public VipVsAdsInterstitialBase {
public:
    static constexpr const char* CARD_CLIP = "InterstitialVIPvsAds";
    static constexpr const char* PAGE_NAME = "vipVsAds";
    static constexpr TimeMs SHOW_CLOSE_MS = 2000;

    explicit VipVsAdsInterstitial(Value interstitial = {});
    ~VipVsAdsInterstitial() override;

    // "vipVsAds".
    std::string getTrackingName() const override { return PAGE_NAME; }
    // Back from a screen opened from this one: the ad consent popup again while consent is missing.
    void prepareForTransitionIn() override;
    // Offers the close button above the loading overlay.
    void showClose();

protected:
    void onVipClick() override;
    void onAdsClick() override;
    void onClose() override;
    void removedFromStage() override;

private:
    void onInterstitialClosed();
    void onLoadInterstitialResult(bool wasLoaded);
    void removeCloseButton();
    void stopWaiting();

    Timer _showClose;
    ScopedConnection _loadResult;
    bool _showsLoading = false;
    // Ends the callbacks of an ad or a load of this screen.
    Lifetime _ads;
};

}  // namespace qx
