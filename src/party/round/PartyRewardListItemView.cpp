/*
 * Fills one row of the reward table with a band's ranks and rewards, and can be refilled or hidden
 * by calling setReward again.
 */
#include "party/round/PartyRewardListItemView.h"

#include "party/logic/PartyViewTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"

namespace qx {

PartyRewardListItemView::PartyRewardListItemView() : PartyRewardListItemView(ClipLibrary::instance().create(LINKAGE_NAME)) {}

PartyRewardListItemView::PartyRewardListItemView(MovieClipPtr clip) : _clip(std::move(clip)) {
    // An empty clip stands in for a missing one, so _clip is never null and the row can still be
    // placed.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _rewardView = std::make_unique<RewardView>(_clip->getDescendantAs<MovieClip>("rewardWidget"));
}

void PartyRewardListItemView::setReward(const PartyReward* reward) {
    _clip->setVisible(reward != nullptr);
    if (!reward) return;
    std::string ranks = PartyViewTextUtils::getTranslatedOrdinal(reward->fromRank());
    // A band from 4 to 4 shows a single ordinal; 4 to 10 shows both.
    if (reward->fromRank() != reward->toRank()) ranks += " - " + PartyViewTextUtils::getTranslatedOrdinal(reward->toRank());
    if (auto name = _clip->getDescendantAs<TextField>("nameText")) FontManager::setFormatedText(name, ranks);
    _rewardView->setReward(reward);
    _rewardView->adjustXPositions();
}

}  // namespace qx
