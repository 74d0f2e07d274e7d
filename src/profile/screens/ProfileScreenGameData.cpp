// The profile screen's game-data panel: the profile's numbers, their loading look and the badge
// marks.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Game.h"
#include "party/logic/PartyManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/tween/Tween.h"
#include "profile/AchievementController.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "server/ProfileDetails.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ClipPulseHelper.h"

namespace qx {

namespace {

std::string profileScreenGameDataTranslated(const std::string& key) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key);
    return UIUtils::translate(key);
}

std::shared_ptr<TextField> textIn(const MovieClipPtr& panel, std::string_view path) {
    return panel ? std::dynamic_pointer_cast<TextField>(panel->getDescendant(path)) : nullptr;
}

// Writes the text (shrunk to fit its field, as a longer language needs) and shows or hides it.
void setText(const MovieClipPtr& panel, std::string_view path, const std::string& text, bool visible = true) {
    if (auto field = textIn(panel, path)) {
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);
        field->setVisible(visible);
    }
}

void showChild(const MovieClipPtr& panel, std::string_view path, bool visible) {
    if (auto child = panel ? panel->getDescendant(path) : nullptr) child->setVisible(visible);
}

// The tile without badges (profile_ProfileBadgesTile, NO_BADGES_TILE_HEIGHT high as drawn): its
// zero at the size and height of the counts beside it (drawn NO_BADGES_NUM_Y below the card's
// top, where a taller row keeps them), its title and the line under it below, with
// NO_BADGES_PADDING left under them.
constexpr double NO_BADGES_TILE_HEIGHT = 130;
constexpr double NO_BADGES_NUM_Y = 12;
constexpr double NO_BADGES_PADDING = 12;
// The tiles of the badges tile's row, and the corner of their cards that stays as drawn when
// the row grows.
constexpr const char* TILE_ROW[] = {"owned", "achievements", "badges", "nobadges"};
constexpr double TILE_CORNER = 22;

// Writes the tile's count, its title and the line under it at their size, and returns the
// height the tile needs. Where a longer language needs more lines, they wrap and the tile (and
// its row) is made taller for them.
double writeNoBadgesTile(const MovieClipPtr& panel, const std::string& title, const std::string& sub) {
    auto num = textIn(panel, "nobadges.num");
    auto titleField = textIn(panel, "nobadges.textfield");
    auto subField = textIn(panel, "nobadges.subText");
    if (!num || !titleField || !subField) return NO_BADGES_TILE_HEIGHT;
    FontManager::setFormatedText(num, "0");
    num->setVisible(true);
    for (const auto& [field, text] : {std::pair{titleField, &title}, std::pair{subField, &sub}}) {
        field->setWordWrap(true);
        field->setMultiline(true);
        FontManager::setFormatedText(field, *text);
        UIUtils::wrapEvenly(*field);
    }
    const auto heightOf = [](const TextField& field) { return field.textHeight() + 2 * TextEngine::GUTTER; };
    num->setHeight(heightOf(*num));
    titleField->setHeight(heightOf(*titleField));
    subField->setHeight(heightOf(*subField));
    // From the zero's box to the last line's bottom; each field's box overlaps the one above by
    // a gutter, their lines a gutter apart.
    const double titleTop = num->height() - TextEngine::GUTTER;
    const double subTop = titleTop + titleField->height() - TextEngine::GUTTER;
    const double stack = subTop + subField->height() - TextEngine::GUTTER;
    // The row grows below the counts: the zero stays level with them.
    const double tile = std::max(NO_BADGES_TILE_HEIGHT, std::ceil(NO_BADGES_NUM_Y + stack + NO_BADGES_PADDING));
    num->setY(NO_BADGES_NUM_Y);
    titleField->setY(num->y() + titleTop);
    subField->setY(num->y() + subTop);
    return tile;
}

// Stretches a tile's cards (the drawings of its frames, NO_BADGES_TILE_HEIGHT high as drawn) to
// height, their corners as drawn.
void setCardHeight(DisplayObjectContainer& tile, double height) {
    for (const DisplayObjectPtr& card : tile.children()) {
        if (card->asContainer() || dynamic_cast<const TextField*>(card.get())) continue;
        const Rectangle own = card->contentBounds(true);
        if (own.isEmpty()) continue;
        if (!card->scale9Grid())
            card->setScale9Grid(Rectangle{own.x + TILE_CORNER, own.y + TILE_CORNER, own.width - 2 * TILE_CORNER,
                                          own.height - 2 * TILE_CORNER});
        card->setScaleY(height / NO_BADGES_TILE_HEIGHT);
    }
}

// Makes the cards of the badges tile's row height high, on each frame they show (a pressed
// tile's card too), the other tiles' counts and labels kept where drawn (level with the tile
// without badges' zero), and moves what the panel holds below the row by what they grew.
void setTileRowHeight(const MovieClipPtr& panel, double height) {
    const auto row = panel ? std::dynamic_pointer_cast<DisplayObjectContainer>(panel->getChildByName("nobadges")) : nullptr;
    if (!row || row->numChildren() == 0) return;
    const double now = row->getChildAt(0)->scaleY() * NO_BADGES_TILE_HEIGHT;
    const double grown = height - now;
    if (std::abs(grown) < 0.5) return;
    const double rowBottom = row->y() + now;
    for (const char* name : TILE_ROW) {
        const auto tile = std::dynamic_pointer_cast<DisplayObjectContainer>(panel->getChildByName(name));
        if (!tile) continue;
        setCardHeight(*tile, height);
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(tile))
            for (int frame = 0; frame < clip->totalFrames(); ++frame)
                clip->addFrameScript(frame, [card = clip.get(), height] { setCardHeight(*card, height); });
    }
    for (const DisplayObjectPtr& child : panel->children())
        if (child->getBounds(panel.get()).top() >= rowBottom - 1) child->setY(child->y() + grown);
}

}  // namespace

void ProfileScreen::killLoadingTweens() {
    for (Tween& tween : _loadingTweens) tween.kill();
    _loadingTweens.clear();
}

void ProfileScreen::setupQuavixData() {
    if (!_gameData) return;
    const MovieClipPtr& panel = _gameData;
    const bool hasCompatibility = panel->getChildByName("compatibility") != nullptr;
    if (_profileDetails) {
        killLoadingTweens();
        const ProfileDetails& d = *_profileDetails;
        if (hasCompatibility) {
            showChild(panel, "compatibility.textfield", true);
            setText(panel, "compatibility.numberText", UIUtils::formatPercent(d.getMusicCompatibilityNumber()));
            if (auto n = textIn(panel, "compatibility.numberText")) n->setAlpha(1);
        }
        showChild(panel, "opponents.textfield", true);
        setText(panel, "opponents.numberText", UIUtils::getFormattedNumber(static_cast<double>(d.getOpponents().size())));
        if (auto n = textIn(panel, "opponents.numberText")) n->setAlpha(1);
        showChild(panel, "songLikes.textfield", true);
        setText(panel, "songLikes.numberText", UIUtils::getFormattedNumber(d.getNumberOfLikes()));
        if (auto n = textIn(panel, "songLikes.numberText")) n->setAlpha(1);
        setText(panel, "owned.num", UIUtils::getFormattedNumber(d.getOwnedPlaylistsCount()));
        setText(panel, "achievements.num", UIUtils::getFormattedNumber(d.getAchievementsEarned()));
        setText(panel, "weeklyHighScore", UIUtils::getFormattedNumber(d.getWeeklyHighScore()));
        setText(panel, "allTimeHighScore", UIUtils::getFormattedNumber(d.getHighScore()));
        showChild(panel, "badges.num", true);
    } else {
        if (hasCompatibility) {
            setText(panel, "compatibility.numberText", "%");
            showChild(panel, "compatibility.textfield", false);
        }
        setText(panel, "opponents.numberText", "#");
        setText(panel, "songLikes.numberText", "#");
        showChild(panel, "opponents.textfield", false);
        showChild(panel, "songLikes.textfield", false);
        auto opponents = textIn(panel, "opponents.numberText");
        auto likes = textIn(panel, "songLikes.numberText");
        if (opponents) opponents->setAlpha(0.3);
        if (likes) likes->setAlpha(0.1);
        for (const char* hidden : {"owned.num", "achievements.num", "badges.num", "weeklyHighScore", "allTimeHighScore"})
            showChild(panel, hidden, false);
        if (_loadingTweens.empty()) {
            const TweenOptions pulse{.repeat = -1, .yoyo = true, .owner = _life.guard()};
            if (auto compatibility = textIn(panel, "compatibility.numberText"))
                _loadingTweens.push_back(Tween::to(compatibility, 0.66, {{"alpha", 0.1}}, pulse));
            if (opponents) {
                Tween::to(opponents, 0.32, {{"alpha", 1}}, {.owner = _life.guard()});
                TweenOptions delayed = pulse;
                delayed.delay = 0.33;
                _loadingTweens.push_back(Tween::to(opponents, 0.66, {{"alpha", 0.1}}, delayed));
            }
            if (likes) {
                Tween::to(likes, 0.65, {{"alpha", 1}}, {.owner = _life.guard()});
                TweenOptions delayed = pulse;
                delayed.delay = 0.66;
                _loadingTweens.push_back(Tween::to(likes, 0.66, {{"alpha", 0.1}}, delayed));
            }
        }
    }

    // Badges.
    const int badges = numBadges();
    const bool noBadgeTile = _isOwnProfile && badges == 0;
    showChild(panel, "nobadges", noBadgeTile);
    showChild(panel, "badges", !noBadgeTile);
    if (noBadgeTile) {
        setTileRowHeight(panel, writeNoBadgesTile(panel, profileScreenGameDataTranslated("COLLECT_BADGES_LABEL"), profileScreenGameDataTranslated("JOIN_PARTY_LABEL")));
    } else {
        setTileRowHeight(panel, NO_BADGES_TILE_HEIGHT);
        setText(panel, "badges.num", UIUtils::getFormattedNumber(badges), _profileDetails != nullptr);
        setText(panel, "badges.textfield", profileScreenGameDataTranslated("BADGES"));
    }

    // Labels.
    if (hasCompatibility) setText(panel, "compatibility.textfield", profileScreenGameDataTranslated("COMPATIBLITY_LABEL"), _profileDetails != nullptr);
    setText(panel, "opponents.textfield", profileScreenGameDataTranslated("OPPONENTS_LABEL"), _profileDetails != nullptr);
    setText(panel, "songLikes.textfield", profileScreenGameDataTranslated("SONG_LIKES_LABEL"), _profileDetails != nullptr);
    setText(panel, "owned.textfield", profileScreenGameDataTranslated("PLAYLIST_SHOP_OWNED_PLAYLISTS"));
    setText(panel, "achievements.textfield", profileScreenGameDataTranslated("ACHIEVEMENTS_TITLE"));
    setText(panel, "weeklyScore", profileScreenGameDataTranslated("WEEKLY_HIGH_SCORE_LABEL"));
    setText(panel, "globalScore", profileScreenGameDataTranslated("ALL_TIME_HIGH_SCORE_LABEL"));

    bool isNew = false;
    bool canUpgrade = false;
    if (_isOwnProfile && !noBadgeTile)
        if (PartyManager* party = PartyManager::installed()) {
            isNew = party->userhasObtainedANewBadgeThisSession();
            canUpgrade = party->userCanUpgradeABadgeInThisSession();
        }
    updateBadgeIndicator(panel, isNew, canUpgrade);
}

void ProfileScreen::updateBadgeIndicator(const MovieClipPtr& badgeSlot, bool isNew, bool canUpgrade) {
    if (!badgeSlot) return;
    auto indicator = badgeSlot->getChildByName("newBadgeIndicator");
    auto upgrade = badgeSlot->getChildByName("upgradeIcon");
    if (isNew) {
        if (indicator) indicator->setVisible(true);
        if (upgrade) {
            upgrade->setVisible(false);
            ClipPulseHelper::stopClip(upgrade);
        }
    } else if (canUpgrade) {
        if (indicator) indicator->setVisible(false);
        if (upgrade) {
            upgrade->setVisible(true);
            if (!ClipPulseHelper::isPulsing(upgrade.get())) ClipPulseHelper::setup(upgrade);
        }
    } else {
        if (indicator) indicator->setVisible(false);
        if (upgrade) {
            upgrade->setVisible(false);
            ClipPulseHelper::stopClip(upgrade);
        }
    }
}

void ProfileScreen::onBadges() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (ProfileController* profiles = ProfileController::instance()) profiles->showBadges(profileId());
    if (_isOwnProfile)
        if (PartyManager* party = PartyManager::installed()) party->clearNewOrUpgradableBadgeInThisSession();
}

void ProfileScreen::onAchievements() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    AchievementController* achievements = AchievementController::instance();
    if (!achievements) return;
    if (_isOwnProfile)
        achievements->showAchievements();
    else
        achievements->showFriendAchievements(profileId());
}

}  // namespace qx
