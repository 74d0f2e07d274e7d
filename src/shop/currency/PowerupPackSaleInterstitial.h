#pragma once

#include "shop/currency/PackSaleInterstitial.h"

namespace qx {

// The sale announcement of power-up packs ("powerupPackSale"), leading to the power-up packs shop.
class PowerupPackSaleInterstitial : public PackSaleInterstitial {
public:
    static const Kind POWERUPS;

    explicit PowerupPackSaleInterstitial(Value interstitial = {});

protected:
    // Checks the badge's parts first and logs each one missing.
    void writeBadge() override;
};

}  // namespace qx
