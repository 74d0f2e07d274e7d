#pragma once

#include <functional>

#include "shop/vip/BenefitInterstitial.h"

namespace qx {

// Explains the size of the playlist shop; the button opens it.
class Benefit800PlaylistInterstitial : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "Interstitial800Playlists";

    explicit Benefit800PlaylistInterstitial(Value interstitial = {});

protected:
    std::function<void()> target() const override;
};

}  // namespace qx
