#pragma once

#include "shop/currency/PowerupOfferPopUp.h"

namespace qx {

// Gives the player a free power-up refill.
class FreePowerUpsPopUp : public PowerupOfferPopUp {
public:
    static constexpr const char* TRACKING_NAME = "free powerups pack popup";
    static constexpr const char* LINKAGE_NAME = "PopUpPowerUpsFreeRefill";

    explicit FreePowerUpsPopUp(PowerupOfferPtr offer);
};

}  // namespace qx
