#pragma once

#include <functional>

#include <memory>

#include "server/User.h"
#include "shop/vip/BenefitInterstitial.h"

namespace qx {

// Offers coins and a playlist for validating the player's e-mail address; the button ends the
// interstitial as the close button does, then pairs the address.
class FreeCoinsFreePlaylistInterstitial : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "InterstitialFreeCoinsFreePlaylist";

    explicit FreeCoinsFreePlaylistInterstitial(Value interstitial = {});

protected:
    void onButton() override;
    std::function<void()> target() const override;

private:
    // The signed-in player when the screen was built.
    std::shared_ptr<User> _user;
};

}  // namespace qx
