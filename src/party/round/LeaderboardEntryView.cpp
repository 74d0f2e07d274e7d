/*
 * Fills a reusable leaderboard row from one entry. Setting an entry picks the clip's frame, then
 * writes name, rounds, score and rank, and hands over to the picture and badge steps. The entry is
 * stored first because the picture step reads its address from there. A pending picture download
 * is remembered by its address, so that the next player, destruction or the destructor can end the
 * wait.
 */
#include "party/round/LeaderboardEntryView.h"

#include <utility>

#include "app/loading/CachedAssetType.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardEntryTexts.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPictureCache.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

LeaderboardEntryView::LeaderboardEntryView(MovieClipPtr clip, int maxRounds)
    : _clip(std::move(clip)), _maxRounds(maxRounds) {
    if (!_clip) return;
    _picture = _clip->getChildByName("profilePicture");
    _badgeView = LeaderboardEntryTexts::makeBadgeView(LeaderboardEntryTexts::badgeHolder(*_clip, "badgeContainer", "ribbonBadge"));
    _clip->gotoAndStop(std::string_view(DEFAULT_FRAME));
    // The first snapshot is taken before a name is written, while the field still has the art's
    // layout.
    nameSnapshot(field("nameText"));
    if (auto rounds = _clip->getChildByName("rounds")) rounds->setVisible(_maxRounds > 0);
}

LeaderboardEntryView::~LeaderboardEntryView() { stopWaitingForPicture(); }

std::shared_ptr<TextField> LeaderboardEntryView::field(std::string_view name) const {
    return _clip ? std::dynamic_pointer_cast<TextField>(_clip->getChildByName(name)) : nullptr;
}

TextFieldProperties* LeaderboardEntryView::nameSnapshot(const std::shared_ptr<TextField>& name) {
    if (!name) return nullptr;
    // Fields are matched by identity, since a frame change may bring another object under the same
    // name. The returned pointer goes into the vector, so a later new snapshot can invalidate it:
    // use it at once.
    for (TextFieldProperties& snapshot : _nameSnapshots)
        if (snapshot.field() == name) return &snapshot;
    _nameSnapshots.emplace_back(name, false);
    return &_nameSnapshots.back();
}

void LeaderboardEntryView::setEntry(const LeaderboardEntry& entry) {
    _entry = entry;
    if (!_clip) return;
    PartyBadgePtr badge;
    if (LeaderboardEntryTexts::isOwnEntry(entry)) {
        // The frame is changed before the fields are looked up, so the texts land in the fields of
        // the frame now shown.
        _clip->gotoAndStop(std::string_view(ME_FRAME));
        LeaderboardEntryTexts::writeName(field("nameText"), LeaderboardEntryTexts::ownName());
        badge = LeaderboardEntryTexts::ownBadge();
    } else {
        const std::optional<int> defaultFrame = _clip->frameOfLabel(DEFAULT_FRAME);
        if (defaultFrame && _clip->currentFrame() != *defaultFrame) _clip->gotoAndStop(*defaultFrame);
        const std::shared_ptr<TextField> name = field("nameText");
        // Writing a name may shrink its font. Without this reset, a short name would inherit the
        // small size left by a long one.
        if (TextFieldProperties* snapshot = nameSnapshot(name)) snapshot->resetTextField();
        LeaderboardEntryTexts::writeName(name, entry.displayName());
        badge = entry.badge();
    }
    if (_maxRounds > 0) {
        if (auto rounds = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("rounds"))) {
            if (auto num = std::dynamic_pointer_cast<TextField>(rounds->getChildByName("num")))
                FontManager::setFormatedText(num, std::to_string(entry.roundsPlayed()) + " / " + std::to_string(_maxRounds));
            // With a limit of 5, three rounds played show "3 / 5" on frame 1, and five show "5 /
            // 5" on frame 2.
            rounds->gotoAndStop(entry.roundsPlayed() == _maxRounds ? ROUNDS_DONE_FRAME : ROUNDS_LEFT_FRAME);
        }
    }
    // Without the rounds under it, the name stands on the row's middle line with the rank.
    if (_maxRounds <= 0)
        if (const auto name = field("nameText"), rank = field("rankSprite"); name && rank)
            name->setY(rank->y() + (rank->height() - name->height()) / 2);
    LeaderboardEntryTexts::writeScore(field("scoreText"), entry.score());
    setRank(entry.rank());
    setUserId(entry.userId());
    if (_badgeView) _badgeView->setBadge(badge);
}

void LeaderboardEntryView::setRank(int rank) {
    if (auto rankSprite = field("rankSprite")) {
        FontManager::setFormatedText(rankSprite, PartyViewTextUtils::getTranslatedOrdinal(rank));
        UIUtils::autosize(rankSprite);  // "第100名", "ke-100": wider than the field holds
    }
}

void LeaderboardEntryView::setUserId(const std::string& id) {
    _userId = id;
    // Ends the wait for the previous player before a new address can overwrite the one needed to
    // remove the observer.
    stopWaitingForPicture();
    if (!_picture) return;
    ProfilePicture::Clip clip = ProfilePicture::createDefaultClip(_picture, ProfilePicture::DEFAULT_FRAME);
    if (!clip) return;
    _picture = clip;
    const std::optional<std::string> pictureUrl =
        _entry && !_entry->pictureUrl().empty() ? std::optional<std::string>(_entry->pictureUrl()) : std::nullopt;
    const UIUtils::PictureLoader draw = UIUtils::loadPicture(PICTURE_SIZE);
    // The callback holds a copy of the drawing function and not the row, so it does not depend on
    // the row's lifetime.
    const std::optional<std::string> url = PictureManager::loadUserPicture(
        id, pictureUrl, [draw](const BitmapDataPtr& bitmap, const std::shared_ptr<DisplayObject>& container) { draw(bitmap, container); },
        clip->getChildByName("picture"), &CachedAssetType::PROFILE_SMALL);
    IPictureCache* cache = IPictureCache::installed();
    // The address is kept only if the observer was accepted, so a set address means there is an
    // observer to remove.
    if (url && cache && cache->addFileLoaderObserver(*url, _pictureWait.guard())) _pendingUrl = url;
}

void LeaderboardEntryView::stopWaitingForPicture() {
    if (!_pendingUrl) return;
    // The address is cleared before the observer is removed, so a repeated call, such as the
    // destructor after destroy(), returns at once.
    const std::string url = std::exchange(_pendingUrl, std::nullopt).value();
    if (IPictureCache* cache = IPictureCache::installed()) cache->removeFileLoaderObserver(url, _pictureWait.guard());
}

void LeaderboardEntryView::destroy() { stopWaitingForPicture(); }

}  // namespace qx
