#pragma once

#include <functional>

#include "shop/vip/BenefitInterstitial.h"

namespace qx {

// Explains the free tries of shop playlists; the button opens the playlist shop. Its card is
// made when the screen is built.
class BenefitTryBeforeBuyInterstitial : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "InterstitialTryBeforeBuy";

    explicit BenefitTryBeforeBuyInterstitial(Value interstitial = {});

protected:
    std::function<void()> target() const override;
};

}  // namespace qx
