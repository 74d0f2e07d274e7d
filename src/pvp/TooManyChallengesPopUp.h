#pragma once

#include "pvp/TooManyChallengesBasePopUp.h"

namespace qx {

// Tells a player without VIP that the challenge limit is reached and offers VIP: its button
// ends the game in progress and opens the VIP shop over the home screen.
class TooManyChallengesPopUp : public TooManyChallengesBasePopUp {
public:
    static constexpr const char* TRACKING_NAME = "too many challenges";
    static constexpr const char* LINKAGE_NAME = "popups_TooManyChallengesPopUp";
    // The VIP shop's source.
    static constexpr const char* VIP_SHOP_SOURCE = "too many challenges";

    TooManyChallengesPopUp();

protected:
    void onButtonClick() override;
};

}  // namespace qx
