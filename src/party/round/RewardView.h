#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "party/logic/PartyResourceGroup.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"

namespace qx {

class IPartyBadgeView;

// The rewards of one rank in a reward widget drawn in the art: the widget's frame tells how many
// rewards it shows and how many carry an amount, each icon stands on the frame of its reward's
// type, a badge is drawn as a badge, and the pieces can be packed from right to left.
//
//   RewardView view(row->getDescendantAs<MovieClip>("rewards"));
//   view.setReward(&result);
//   view.adjustXPositions();
class RewardView {
public:
    using BadgeViews = std::vector<std::shared_ptr<IPartyBadgeView>>;

    // The widget's frames.
    static constexpr const char* ONE_REWARD = "oneReward";
    static constexpr const char* ONE_NUMBER_REWARD = "oneNumberReward";
    static constexpr const char* TWO_REWARDS = "twoRewards";
    static constexpr const char* TWO_NUMBER_REWARDS = "twoNumberRewards";
    static constexpr const char* TWO_REWARDS_ONE_NUMBER = "twoRewardsOneNumber";
    static constexpr const char* THREE_REWARDS = "threeRewards";
    // The pieces that adjustXPositions packs, in this order.
    static constexpr std::array<std::string_view, 7> LAYOUT_PIECE_NAMES = {
        "mainReward", "rewardAmount", "secondReward", "secondRewardAmount", "plusDivider1", "plusDivider2", "thirdReward"};
    // The gap after an amount, and the shift of an amount field widened for a long text.
    static constexpr double TEXT_GAP = 10;
    static constexpr double WIDE_TEXT_SHIFT = 22;
    // The gap after any other piece.
    static constexpr double PIECE_GAP = 5;

    // No reward: all five amounts zero.
    static const PartyResourceGroup& EMPTY_REWARD();

    explicit RewardView(MovieClipPtr container);
    ~RewardView();
    RewardView(const RewardView&) = delete;
    RewardView& operator=(const RewardView&) = delete;

    // Shows a group, or no reward for null. The badge views of the rewards shown before are
    // forgotten, cleared first when setBadgesNull is set.
    void setReward(const PartyResourceGroup* result, bool setBadgesNull = true);
    // Chooses the widget's frame and fills its icons and amounts; every badge view made goes
    // into badgeViews when given, and is returned too: a badge view lives as long as someone
    // holds it.
    static BadgeViews showRewards(const PartyResourceGroup* result, const MovieClipPtr& container,
                                  BadgeViews* badgeViews = nullptr);
    // Packs the pieces of the current frame from right to left: the rightmost stays, each other
    // ends where the one to its right begins, less 10 after an amount (taken as right-aligned)
    // and 5 after any other piece.
    void adjustXPositions();

    const MovieClipPtr& container() const { return _container; }
    const BadgeViews& badgeViews() const { return _badgeViews; }

private:
    void collectLayoutPieces();

    MovieClipPtr _container;
    std::vector<DisplayObjectPtr> _pieces;
    bool _piecesCollected = false;
    bool _frameChanged = false;
    BadgeViews _badgeViews;
};

}  // namespace qx
