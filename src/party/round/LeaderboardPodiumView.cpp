/*
 * Ties three podium slots, their portrait taps and the players/rewards toggle to one clip. The
 * constructor builds the slots from numbered children and then the animation; entries and rewards
 * are later handed to the slots by position, in separate calls. A tap is passed on as the entry
 * its slot holds at that moment.
 */
#include "party/round/LeaderboardPodiumView.h"

#include <string>
#include <utility>

#include "party/logic/PartyRewardResult.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

LeaderboardPodiumView::LeaderboardPodiumView(MovieClipPtr clip) : _clip(std::move(clip)) {
    // An empty clip stands in for a null one, so the lookups below need no null test and the slots
    // are still created.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->gotoAndStop(1);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        // Array index 0 belongs to the children ending in "_1", such as "portrait_1".
        const std::string n = "_" + std::to_string(i + 1);
        auto& slot = _slots[i];
        slot = std::make_unique<PodiumSubView>(
            std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("portrait" + n)),
            std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("stats" + n)),
            std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("reward" + n)));
        // The handler keeps a raw slot pointer. The connections are declared after the slots, so
        // they are destroyed before them.
        _slotClicks[i] = slot->addEventListener(PodiumSubView::CLICK, [this, view = slot.get()] {
            if (view->entry()) _profileClickSignal.dispatch(*view->entry());
        });
    }
    _animation = std::make_unique<PartyFinal3ResultsAnimation>(_clip);
    if (const MovieClipPtr& toggle = _animation->toggle()) {
        ITranslationManager* translations = UIUtils::translationManager();
        const auto players = std::dynamic_pointer_cast<TextField>(toggle->getChildByName("top3PlayersText"));
        const auto rewards = std::dynamic_pointer_cast<TextField>(toggle->getChildByName("top3RewardsText"));
        if (translations) {
            translations->setText(players, "PARTY_LEADERBOARD_TOP_3_PLAYERS");
            translations->setText(rewards, "PARTY_LEADERBOARD_TOP_3_REWARDS");
        }
        // The toggle starts with the rewards text shown and the players text hidden, even when
        // there is no translation manager.
        if (players) players->setVisible(false);
        if (rewards) rewards->setVisible(true);
    }
}

LeaderboardPodiumView::~LeaderboardPodiumView() = default;

void LeaderboardPodiumView::setData(const LeaderboardEntry& first, const LeaderboardEntry& second,
                                    const LeaderboardEntry& third) {
    _slots[0]->setEntry(first);
    _slots[1]->setEntry(second);
    _slots[2]->setEntry(third);
}

void LeaderboardPodiumView::setData(const LeaderboardEntry* first, const LeaderboardEntry* second,
                                    const LeaderboardEntry* third) {
    const LeaderboardEntry* entries[SLOTS] = {first, second, third};
    for (std::size_t i = 0; i < SLOTS; ++i) {
        // With two entries and a null third, slot 3 is cleared, so it does not keep an entry from
        // an earlier call.
        if (entries[i])
            _slots[i]->setEntry(*entries[i]);
        else
            _slots[i]->clearEntry();
    }
}

void LeaderboardPodiumView::setRankSpecificRewards(const PartyRewardResult* first, const PartyRewardResult* second,
                                                   const PartyRewardResult* third) {
    _slots[0]->setRankSpecificReward(first);
    _slots[1]->setRankSpecificReward(second);
    _slots[2]->setRankSpecificReward(third);
}

}  // namespace qx
