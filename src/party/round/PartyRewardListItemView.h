#pragma once

#include <memory>

#include "party/logic/PartyReward.h"
#include "party/round/RewardView.h"
#include "platform/display/MovieClip.h"

namespace qx {

// A band row of a party's reward table over a PartyRewardsPageGeneric clip: the band's ranks
// ("4th", or "4th - 10th") and its rewards; hidden without a band.
class PartyRewardListItemView {
public:
    static constexpr const char* LINKAGE_NAME = "PartyRewardsPageGeneric";

    PartyRewardListItemView();
    explicit PartyRewardListItemView(MovieClipPtr clip);

    void setReward(const PartyReward* reward);

    const MovieClipPtr& sprite() const { return _clip; }
    const RewardView& rewardView() const { return *_rewardView; }

private:
    MovieClipPtr _clip;
    std::unique_ptr<RewardView> _rewardView;
};

}  // namespace qx
