/*
 * Shows one band of ranks with its rewards above or among the leaderboard rows. The first band
 * fills the clip given to the constructor; a later one gets a fresh clip put in the same place,
 * with a new reward view bound to it. Callers that hold the clip must therefore fetch it again
 * after setting data.
 */
#include "party/round/LeaderboardRewardSectionView.h"

#include <string>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

LeaderboardRewardSectionView::LeaderboardRewardSectionView(MovieClipPtr clip) : _clip(std::move(clip)) {
    if (_clip) stretchForTablets(*_clip);
    _rewardView = std::make_unique<RewardView>(rewardsOf(_clip));
}

MovieClipPtr LeaderboardRewardSectionView::rewardsOf(const MovieClipPtr& clip) {
    return clip ? std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("rewards")) : nullptr;
}

void LeaderboardRewardSectionView::stretchForTablets(MovieClip& clip) {
    // The negated test also turns away a ratio that is not a number, so the division below has a
    // positive divisor.
    if (!DeviceUtil::isTablet() || !(UIUtils::widthScaleRatio > 0)) return;
    // Converts stage width to clip units: a stage of 2048 at a ratio of 2 gives 1024.
    const double width = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
    for (const DisplayObjectPtr& part : {clip.getChildAt(0), clip.getChildByName("line"), clip.getChildByName("dropShadow")})
        if (part) part->setWidth(width);
    // Done after the parts are widened, since the clip's bounds decide where the right edge lies.
    if (auto rewards = clip.getChildByName("rewards"))
        rewards->setX(clip.getBounds(&clip).width - rewards->width() - REWARDS_RIGHT_MARGIN);
}

void LeaderboardRewardSectionView::setData(const PartyReward* band, bool isFirst) {
    // A copy is kept, so the pointer given to the reward view below does not point into the
    // caller's band.
    _reward = band ? std::optional<PartyReward>(*band) : std::nullopt;
    if (!_clip) return;
    if (!band) {
        _clip->setVisible(false);
        return;
    }
    _clip->setVisible(true);
    // Follows setVisible(true), because the replacement copies the old clip's visibility. Hiding
    // with a null band does not count as a fill.
    if (_filled) replaceSprite();
    _filled = true;
    if (auto label = std::dynamic_pointer_cast<TextField>(_clip->getChildByName("rewardsLabel"))) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(label, "PARTY_REWARDS", {}, true, true, true);
    }
    if (auto rankText = std::dynamic_pointer_cast<TextField>(_clip->getChildByName("rankText"))) {
        std::string ranks = PartyViewTextUtils::getTranslatedOrdinal(band->fromRank());
        // A band from 4 to 10 shows both ordinals joined by a dash; a band from 4 to 4 shows one.
        if (band->fromRank() != band->toRank()) ranks += " - " + PartyViewTextUtils::getTranslatedOrdinal(band->toRank());
        FontManager::setFormatedText(rankText, ranks);
    }
    _rewardView->setReward(&*_reward);
    _rewardView->adjustXPositions();
    if (auto shadow = _clip->getChildByName("dropShadow")) shadow->setVisible(isFirst);
}

void LeaderboardRewardSectionView::replaceSprite() {
    MovieClipPtr fresh = ClipLibrary::instance().create(LINKAGE_NAME);
    if (_clip) {
        fresh->setX(_clip->x());
        fresh->setY(_clip->y());
        fresh->setVisible(_clip->visible());
        fresh->setScaleX(_clip->scaleX());
        fresh->setScaleY(_clip->scaleY());
        const DisplayObjectPtr oldShadow = _clip->getChildByName("dropShadow");
        if (auto shadow = fresh->getChildByName("dropShadow"); shadow && oldShadow) shadow->setVisible(oldShadow->visible());
        if (DisplayObjectContainer* parent = _clip->parent()) {
            // The old clip must still be in the parent here, as its index places the new one.
            // Inserting first and removing second keeps the order of the siblings.
            parent->addChildAt(fresh, parent->getChildIndex(_clip));
            parent->removeChild(_clip);
        }
    }
    _rewardView = std::make_unique<RewardView>(rewardsOf(fresh));
    stretchForTablets(*fresh);
    // Comes last because the lines above still need the fresh clip, which is moved from here.
    _clip = std::move(fresh);
}

}  // namespace qx
