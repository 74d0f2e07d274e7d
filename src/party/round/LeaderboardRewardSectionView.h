#pragma once

#include <memory>
#include <optional>

#include "party/logic/PartyReward.h"
#include "party/round/RewardView.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The head of a reward band in a party leaderboard over a PartyRewardTypeSectioner clip: the
// band's ranks ("4th" or "11th - 20th") and rewards, with a drop shadow on the first band.
// Filled again (as the sticky header is), it draws the new band on a fresh clip in the old
// one's place; read sprite() afresh after each setData.
class LeaderboardRewardSectionView {
public:
    static constexpr const char* LINKAGE_NAME = "PartyRewardTypeSectioner";
    // Space kept right of the rewards on a stretched (tablet) clip.
    static constexpr double REWARDS_RIGHT_MARGIN = 50;

    explicit LeaderboardRewardSectionView(MovieClipPtr clip);

    // Shows the band (hidden for none); isFirst shows the drop shadow.
    void setData(const PartyReward* band, bool isFirst);
    // Puts a fresh clip in the current one's place (position, visibility, scale, drop shadow,
    // index in the parent) and makes it the view's clip.
    void replaceSprite();

    // The clip shown now.
    const MovieClipPtr& sprite() const { return _clip; }
    // The band shown; none when none.
    const std::optional<PartyReward>& reward() const { return _reward; }
    const RewardView& rewardView() const { return *_rewardView; }

private:
    static void stretchForTablets(MovieClip& clip);
    static MovieClipPtr rewardsOf(const MovieClipPtr& clip);

    MovieClipPtr _clip;
    std::optional<PartyReward> _reward;
    std::unique_ptr<RewardView> _rewardView;
    bool _filled = false;
};

}  // namespace qx
