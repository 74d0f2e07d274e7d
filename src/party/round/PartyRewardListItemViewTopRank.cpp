/*
 * Fills a row for one of the leading ranks, picking the bar's frame and the text colour from the
 * same index so that the two agree.
 */
#include "party/round/PartyRewardListItemViewTopRank.h"

#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardEntryViewTop3.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"

namespace qx {

PartyRewardListItemViewTopRank::PartyRewardListItemViewTopRank()
    : PartyRewardListItemViewTopRank(ClipLibrary::instance().create(LINKAGE_NAME)) {}

PartyRewardListItemViewTopRank::PartyRewardListItemViewTopRank(MovieClipPtr clip) : _clip(std::move(clip)) {
    // Keeps _clip non-null, so the callers can place the row without a check.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _rewardView = std::make_unique<RewardView>(_clip->getDescendantAs<MovieClip>("rewardWidget"));
}

void PartyRewardListItemViewTopRank::setRankAndReward(int rank, const PartyRewardResult& reward) {
    // Brings any rank into 0 to 2: rank 1 gives 0, rank 3 gives 2 and rank 4 gives 0 again. The
    // added 3 keeps rank 0 from giving -1.
    const int index = ((rank - 1) % 3 + 3) % 3;
    // Frames count from 1, the colours from 0.
    if (auto bar = _clip->getDescendantAs<MovieClip>("colorBar")) bar->gotoAndStop(index + 1);
    if (auto name = _clip->getDescendantAs<TextField>("nameText")) {
        FontManager::setFormatedText(name, PartyViewTextUtils::getTranslatedOrdinal(rank));
        name->setTextColor(LeaderboardEntryViewTop3::RANK_COLORS[static_cast<std::size_t>(index)]);
    }
    _rewardView->setReward(&reward);
    _rewardView->adjustXPositions();
}

}  // namespace qx
