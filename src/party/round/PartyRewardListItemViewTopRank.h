#pragma once

#include <memory>

#include "party/logic/PartyRewardResult.h"
#include "party/round/RewardView.h"
#include "platform/display/MovieClip.h"

namespace qx {

// A top row of a party's reward table over a PartyRewardsPage1st clip: the rank as an ordinal in
// its place colour, the colour bar on that place's frame and the rank's rewards.
class PartyRewardListItemViewTopRank {
public:
    static constexpr const char* LINKAGE_NAME = "PartyRewardsPage1st";

    PartyRewardListItemViewTopRank();
    explicit PartyRewardListItemViewTopRank(MovieClipPtr clip);

    void setRankAndReward(int rank, const PartyRewardResult& reward);

    const MovieClipPtr& sprite() const { return _clip; }
    const RewardView& rewardView() const { return *_rewardView; }

private:
    MovieClipPtr _clip;
    std::unique_ptr<RewardView> _rewardView;
};

}  // namespace qx
