#pragma once

#include <string>
#include <vector>

#include "shop/vip/AbstractVipInterstitial.h"

namespace qx {

class Event;

// A layout of a title, perk lines and one button to the VIP tab, built from the editor clip
// linkage when it arrives on the display.
class AbstractNotPurchaseVipInterstitial : public AbstractVipInterstitial {
public:
    AbstractNotPurchaseVipInterstitial(InterstitialPtr interstitial, const std::string& linkage, std::string titleKey,
                                       std::vector<FeatureVO> features);

protected:
    // The button: the click, the tap kept from the screen, the tracking, then the VIP tab.
    void onUpgradeNow(Event& event);

private:
    void build();
    void showVipButton();

    bool _built = false;
};

}  // namespace qx
