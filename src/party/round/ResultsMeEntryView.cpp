/*
 * Fills the clip of one leaderboard row from an entry: name, badge, rank and picture, with the
 * round's score set by a separate call. The constructor looks up the picture and badge holder
 * once, while the text fields are looked up again at each use. setEntry stores the entry and then
 * runs setRank and setUserId, which can also be called alone. A text field or picture missing from
 * the clip is skipped.
 */
#include "party/round/ResultsMeEntryView.h"

#include "app/loading/CachedAssetType.h"
#include "core/log/Logger.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/LeaderboardEntryTexts.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

ResultsMeEntryView::ResultsMeEntryView(MovieClipPtr sprite) : _clip(std::move(sprite)) {
    // An empty clip replaces null, so the methods below can use _clip without a check and simply
    // find no children.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _placeholder = _clip->getChildByName("profilePicture");
    _picture = _placeholder;
    _badgeView = LeaderboardEntryTexts::makeBadgeView(LeaderboardEntryTexts::badgeHolder(*_clip, "badgeContainer", "ribbonBadge"));
    if (auto bg = _clip->getChildByName("bg"))
        if (auto mask = bgMask()) bg->setMask(mask);
}

ResultsMeEntryView::~ResultsMeEntryView() = default;

std::shared_ptr<TextField> ResultsMeEntryView::scoreText() const { return _clip->getDescendantAs<TextField>("scoreText"); }
std::shared_ptr<TextField> ResultsMeEntryView::rankText() const { return _clip->getDescendantAs<TextField>("rankSprite"); }
DisplayObjectPtr ResultsMeEntryView::bgMask() const { return _clip->getChildByName("bgMask"); }

void ResultsMeEntryView::setEntry(const LeaderboardEntry& entry) {
    // Stored before setUserId runs, because that method takes the picture URL from _entry and
    // would otherwise use the previous entry's.
    _entry = entry;
    const auto name = _clip->getDescendantAs<TextField>("nameText");
    PartyBadgePtr badge;
    if (LeaderboardEntryTexts::isOwnEntry(entry)) {
        LeaderboardEntryTexts::writeName(name, LeaderboardEntryTexts::ownName());
        badge = LeaderboardEntryTexts::ownBadge();
    } else {
        Logger::warn("Set a ResultsMeEntryView's user to another player");
        LeaderboardEntryTexts::writeName(name, entry.displayName());
        badge = entry.badge();
    }
    setRank(entry.rank());
    setUserId(entry.userId());
    if (_badgeView) _badgeView->setBadge(badge);
}

void ResultsMeEntryView::setRoundScore(int points) {
    const auto field = scoreText();
    if (!field) return;
    FontManager::setFormatedText(field, "+ " + UIUtils::getFormattedNumber(points));
    // Fitting comes after the text is set, since it depends on the width of the new text.
    UIUtils::reduceFontSizeIfWidthTooBig(field);
}

void ResultsMeEntryView::setRank(int rank) {
    if (const auto field = rankText()) {
        FontManager::setFormatedText(field, PartyViewTextUtils::getTranslatedOrdinal(rank));
        UIUtils::autosize(field);  // "第100名", "ke-100": wider than the field holds
    }
}

void ResultsMeEntryView::setUserId(const std::string& id) {
    _userId = id;
    if (!_picture) return;
    const DisplayObjectPtr previous = _picture;
    const std::optional<std::string> pictureUrl =
        _entry && !_entry->pictureUrl().empty() ? std::optional<std::string>(_entry->pictureUrl()) : std::nullopt;
    ProfilePicture::Clip clip = ProfilePicture::replaceWithQuavixPicture(_picture, id, pictureUrl, ProfilePicture::DEFAULT_FRAME,
                                                                         std::nullopt, &CachedAssetType::PROFILE_SMALL);
    // With no replacement, _picture keeps the current object, so a later call can still replace
    // it.
    if (!clip) return;
    _picture = clip;
    // Only a picture put in by an earlier call is removed here, never the clip's own placeholder:
    // the first successful call removes nothing, the second removes the first one's picture.
    if (previous != _placeholder && previous->parent()) UIUtils::removeFromParent(previous);
}

}  // namespace qx
