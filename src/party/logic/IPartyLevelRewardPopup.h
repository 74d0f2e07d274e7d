#pragma once

#include "party/logic/LevelRewardData.h"

namespace qx {

// The level-up popup as the party manager fills it; the popup class installs nothing, it is
// built by name and implements this.
class IPartyLevelRewardPopup {
public:
    virtual ~IPartyLevelRewardPopup() = default;

    // Shows the level and its one or two rewards and plays the fireworks.
    virtual void setData(const LevelRewardData& levelReward) = 0;
};

}  // namespace qx
