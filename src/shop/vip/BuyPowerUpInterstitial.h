#pragma once

#include <functional>

#include "shop/vip/BenefitInterstitial.h"

namespace qx {

// Explains the power-ups; the title keeps to one line and the button opens the power-up shop,
// tracking its "click" once the shop has opened.
class BuyPowerUpInterstitial : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "InterstitialBuyPowerup";

    explicit BuyPowerUpInterstitial(Value interstitial = {});

protected:
    void setTitle() override;
    void onButton() override;
    std::function<void()> target() const override;
};

}  // namespace qx
