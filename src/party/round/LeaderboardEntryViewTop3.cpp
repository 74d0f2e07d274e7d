/*
 * Fills a row for the leading ranks, including its reward area. The constructor looks up the child
 * fields once, and later entries write into those same objects. Setting an entry decides whether
 * it is the player's own before the rank is written, because the rank step also colours the texts
 * by that flag. Rewards arrive through a separate call and are not touched by a new entry.
 */
#include "party/round/LeaderboardEntryViewTop3.h"

#include <utility>

#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardEntryTexts.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

MovieClipPtr leaderboardEntryViewTop3ChildClip(const MovieClipPtr& clip, std::string_view name) {
    return clip ? std::dynamic_pointer_cast<MovieClip>(clip->getChildByName(name)) : nullptr;
}

std::shared_ptr<TextField> childField(const MovieClipPtr& clip, std::string_view name) {
    return clip ? std::dynamic_pointer_cast<TextField>(clip->getChildByName(name)) : nullptr;
}

}  // namespace

// The reward view is built from the _clip member, because the parameter is already moved from.
// This relies on _clip being declared before _rewardView.
LeaderboardEntryViewTop3::LeaderboardEntryViewTop3(MovieClipPtr clip, int maxRounds)
    : _clip(std::move(clip)), _rewardView(leaderboardEntryViewTop3ChildClip(_clip, "rewards")), _maxRounds(maxRounds) {
    if (!_clip) return;
    _picture = _clip->getChildByName("profilePicture");
    _badgeView = LeaderboardEntryTexts::makeBadgeView(LeaderboardEntryTexts::badgeHolder(*_clip, "badgeContainer", "ribbonBadge"));
    _placeText = childField(_clip, "placeText");
    _nameText = childField(_clip, "nameText");
    _scoreText = childField(_clip, "scoreText");
    _line = _clip->getChildByName("line");
    // Taken before a name is written, so it records the layout that later entries are reset to.
    if (_nameText) _nameSnapshot.emplace(_nameText, false);
    if (auto rounds = _clip->getChildByName("rounds")) rounds->setVisible(_maxRounds > 0);
}

LeaderboardEntryViewTop3::~LeaderboardEntryViewTop3() = default;

void LeaderboardEntryViewTop3::setEntry(const LeaderboardEntry& entry) {
    _entry = entry;
    if (!_clip) return;
    // Undoes the shrinking done for the previous name, for the player's own entry as well as for
    // others.
    if (_nameSnapshot) _nameSnapshot->resetTextField();
    _isMe = LeaderboardEntryTexts::isOwnEntry(entry);
    const PartyBadgePtr badge = _isMe ? LeaderboardEntryTexts::ownBadge() : entry.badge();
    LeaderboardEntryTexts::writeName(_nameText, _isMe ? LeaderboardEntryTexts::ownName() : entry.displayName());
    if (_maxRounds > 0) {
        if (auto rounds = leaderboardEntryViewTop3ChildClip(_clip, "rounds")) {
            if (auto num = std::dynamic_pointer_cast<TextField>(rounds->getChildByName("num")))
                FontManager::setFormatedText(num, std::to_string(entry.roundsPlayed()) + " / " + std::to_string(_maxRounds));
            // Frame 2 marks the limit as reached: 5 of 5 rounds gives frame 2, 4 of 5 gives frame
            // 1.
            rounds->gotoAndStop(entry.roundsPlayed() == _maxRounds ? 2 : 1);
        }
    }
    LeaderboardEntryTexts::writeScore(_scoreText, entry.score());
    setRank(entry.rank());
    setUserId(entry.userId());
    if (_badgeView) _badgeView->setBadge(badge);
}

void LeaderboardEntryViewTop3::setRank(int rank) {
    if (_placeText) {
        FontManager::setFormatedText(_placeText, PartyViewTextUtils::getTranslatedOrdinal(rank));
        UIUtils::autosize(_placeText);  // "第1名", "1-й": longer than "1st"
    }
    // Uses the flag from the last setEntry(), so a direct call colours the row for the entry shown
    // then.
    if (_isMe) {
        const std::uint32_t own = RANK_COLORS[OWN_COLOR_INDEX];
        for (const auto& field : {_placeText, _nameText, _scoreText})
            if (field) field->setTextColor(own);
        return;
    }
    // Rank 1 takes index 0 and rank 2 index 1. A rank outside the table, such as 0, leaves the
    // place text in its previous colour.
    if (_placeText && rank >= 1 && rank <= static_cast<int>(RANK_COLORS.size()))
        _placeText->setTextColor(RANK_COLORS[static_cast<std::size_t>(rank - 1)]);
    // Set again for other players because a reused row may still carry the own colour on these
    // fields.
    for (const auto& field : {_nameText, _scoreText})
        if (field) field->setTextColor(LeaderboardEntryTexts::OTHER_TEXT_COLOR);
}

void LeaderboardEntryViewTop3::setUserId(const std::string& id) {
    if (!_picture) return;
    const std::optional<std::string> pictureUrl =
        _entry && !_entry->pictureUrl().empty() ? std::optional<std::string>(_entry->pictureUrl()) : std::nullopt;
    // The new clip is remembered so that the next call replaces the picture now shown; if none
    // comes back, the old one is kept.
    if (ProfilePicture::Clip clip = ProfilePicture::replaceWithQuavixPicture(_picture, id, pictureUrl)) _picture = clip;
}

void LeaderboardEntryViewTop3::setIsLastTop3(bool last) {
    if (_line) _line->setVisible(!last);
}

void LeaderboardEntryViewTop3::setRankSpecificReward(const PartyRewardResult* result) {
    // The rewards are filled in before they are positioned, so the packing works on the new
    // contents.
    _rewardView.setReward(result);
    _rewardView.adjustXPositions();
}

}  // namespace qx
