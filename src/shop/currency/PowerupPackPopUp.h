#pragma once

#include "shop/currency/PowerupOfferPopUp.h"

namespace qx {

// Sells the player a power-up refill at a reduced price in coins.
class PowerupPackPopUp : public PowerupOfferPopUp {
public:
    static constexpr const char* TRACKING_NAME = "sale powerups pack popup";
    static constexpr const char* LINKAGE_NAME = "PopUpPowerUpsOffer";

    explicit PowerupPackPopUp(PowerupOfferPtr offer);

    // (1 - price / oldPrice) x 100, cut, within 0..100; 0 without an old price.
    static int saving(double price, double oldPrice);

protected:
    // The reward sound.
    void onPurchaseSucceeded() override;
};

}  // namespace qx
