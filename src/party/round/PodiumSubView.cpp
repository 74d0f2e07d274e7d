/*
 * Fills one podium slot from a leaderboard entry: name and score in the stats clip, picture and
 * badge in the portrait. The constructor looks up the picture and badge and forwards portrait
 * taps; setEntry shows both clips and leads into setUserId, which swaps the picture. Rewards are
 * set separately through _rewardView.
 */
#include "party/round/PodiumSubView.h"

#include <utility>

#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyViewColorUtils.h"
#include "party/round/LeaderboardEntryTexts.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/IPartyBadgeView.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

PodiumSubView::PodiumSubView(std::shared_ptr<DisplayObjectContainer> portrait, std::shared_ptr<DisplayObjectContainer> stats,
                             MovieClipPtr reward)
    : _portrait(std::move(portrait)), _stats(std::move(stats)), _rewardView(std::move(reward)) {
    if (!_portrait) return;
    _picture = _portrait->getChildByName("profilePicture");
    _badgeView = LeaderboardEntryTexts::makeBadgeView(LeaderboardEntryTexts::badgeHolder(*_portrait, "badge", "ribbonBadge"));
    _portraitTap = _portrait->addEventListener(MouseEvent::CLICK, [this] { dispatchEvent(CLICK); });
}

// Defined here because destroying the badge view's unique_ptr needs the complete IPartyBadgeView
// type, which the header only forward-declares.
PodiumSubView::~PodiumSubView() = default;

// Null without a stats clip, or when the named child is not a text field.
std::shared_ptr<TextField> PodiumSubView::statsField(std::string_view name) const {
    return _stats ? std::dynamic_pointer_cast<TextField>(_stats->getChildByName(name)) : nullptr;
}

void PodiumSubView::clearEntry() {
    _entry.reset();
    if (_portrait) _portrait->setVisible(false);
    if (_stats) _stats->setVisible(false);
}

void PodiumSubView::setEntry(const LeaderboardEntry& entry) {
    // Stored before setUserId runs, which takes the picture URL from _entry.
    _entry = entry;
    if (_portrait) _portrait->setVisible(true);
    if (_stats) _stats->setVisible(true);
    // The player's own row takes name and badge from the LeaderboardEntryTexts helpers instead of
    // the entry, and has its own text colour.
    const bool isMe = LeaderboardEntryTexts::isOwnEntry(entry);
    const std::shared_ptr<TextField> name = statsField("nameText");
    const std::shared_ptr<TextField> score = statsField("scoreText");
    LeaderboardEntryTexts::writeName(name, isMe ? LeaderboardEntryTexts::ownName() : entry.displayName());
    LeaderboardEntryTexts::writeScore(score, entry.score());
    const std::uint32_t colour = isMe ? PartyViewColorUtils::RANK_COLORS[4] : LeaderboardEntryTexts::OTHER_TEXT_COLOR;
    for (const auto& field : {name, score})
        if (field) field->setTextColor(colour);
    setUserId(entry.userId());
    if (_badgeView) _badgeView->setBadge(isMe ? LeaderboardEntryTexts::ownBadge() : entry.badge());
}

void PodiumSubView::setUserId(const std::string& id) {
    if (!_portrait || !_picture) return;
    _portrait->setCacheAsBitmap(false);
    // An empty URL is passed on as no URL.
    const std::optional<std::string> pictureUrl =
        _entry && !_entry->pictureUrl().empty() ? std::optional<std::string>(_entry->pictureUrl()) : std::nullopt;
    ProfilePicture::Clip clip = ProfilePicture::replaceWithQuavixPicture(_picture, id, pictureUrl);
    if (!clip) return;
    // Later calls replace this clip, so the member has to follow each replacement.
    _picture = clip;
    // Once a picture is put inside the clip, the clip is drawn from a cached bitmap.
    std::weak_ptr<MovieClip> weakClip = clip;
    // ADDED also reaches the clip for objects other than the picture, so anything but a Bitmap is
    // ignored. The weak pointer keeps the clip's own listener from holding the clip alive, and the
    // first bitmap ends the listening.
    _pictureArrival = clip->addEventListener(DisplayEventType::ADDED, [this, weakClip](Event& event) {
        if (!dynamic_cast<Bitmap*>(event.target())) return;
        if (auto picture = weakClip.lock()) picture->setCacheAsBitmap(true);
        _pictureArrival.disconnect();
    });
}

void PodiumSubView::setRankSpecificReward(const PartyRewardResult* result) { _rewardView.setReward(result); }

void PodiumSubView::destroy() {
    _rewardView.setReward(nullptr);
    _pictureArrival.disconnect();
}

}  // namespace qx
