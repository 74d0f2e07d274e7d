#pragma once

#include "pvp/TooManyChallengesBasePopUp.h"

namespace qx {

// Tells an active VIP that the challenge limit is reached; its button only closes it.
class TooManyChallengesVipPopUp : public TooManyChallengesBasePopUp {
public:
    static constexpr const char* TRACKING_NAME = "too many challenges VIP";
    static constexpr const char* LINKAGE_NAME = "popups_TooManyChallengesVipPopUp";

    TooManyChallengesVipPopUp();

protected:
    void onButtonClick() override;
};

}  // namespace qx
