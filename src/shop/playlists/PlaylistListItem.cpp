/*
 * Draws one playlist cell and decides what a tap on it does. init resolves the entry to a playlist
 * and picks the look from ownership, pick mode, sale and trial state; activate then loads the
 * picture on demand. goToEditView and goToMasteredView switch an initialised cell in and out of
 * edit mode, with _checker as the marker of that mode. Cells are recycled through a static pool,
 * so state set during one use must be undone in cleanUp before the next.
 */
#include "shop/playlists/PlaylistListItem.h"

#include <algorithm>

#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/CustomEase.h"
#include "platform/tween/Tween.h"
#include "playlists/ITrophyIconView.h"
#include "playlists/MasteryManager.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/ProfileDetails.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopUIUtils.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/navigation/IPlaylistQuizStarter.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

std::vector<PlaylistListItemPtr>& pool() {
    static std::vector<PlaylistListItemPtr> cells;
    return cells;
}

// Registers the pool to be emptied with the other Game instance resets, so pooled cells don't
// outlive them.
const InstanceResets::Registration playlistListItemResetRegistration(InstanceResets::Game, &PlaylistListItem::resetInstance);

std::string playlistListItemTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

// The overshooting ease-out of the activation mark.
const CustomEase& checkEase() {
    // The second segment ends at 1.016, past the target, and the third settles at 1. For a scale
    // going from 1.2 to 0.9, that point gives 1.2 - 0.3 * 1.016 = 0.895 before the mark comes to
    // rest at 0.9.
    static const CustomEase ease({{0, 0.59, 0.844}, {0.844, 1.098, 1.016}, {1.016, 0.934, 1}});
    return ease;
}

std::shared_ptr<User> playlistListItemCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

// Turns an entry into a playlist. A Playlist reference is used as it is, and anything else that is
// not an object gives null. For an entry with genreId "42" the catalogue's own playlist 42 wins
// over the entry's fields; only if it is unknown is a playlist made from the entry, through the
// catalogue when one is installed.
PlaylistPtr resolve(const Value& entry) {
    if (PlaylistPtr playlist = entry.as<Playlist>()) return playlist;
    if (!entry.isObject()) return nullptr;
    const std::string id = entry.get("genreId").toText();
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (PlaylistPtr known = catalogue && !id.empty() ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr) return known;
    return catalogue ? catalogue->storePlaylistData(entry) : MusicShopController::processPlaylistData(entry);
}

// A trial is refused for hidden playlists, for those the user owns or has already tried, and for
// VIP users. With no user and no host, a visible playlist is eligible.
bool eligibleForFreeTrial(const Playlist& playlist, const User* user) {
    if (playlist.isHidden()) return false;
    if (user && (user->getOwnedPlaylistInfo(playlist.getId()) || user->hasTriedPlaylist(playlist.getId()))) return false;
    IGameHost* host = IGameHost::installed();
    return !(host && host->isCurrentUserVip());
}

}  // namespace

PlaylistListItem::PlaylistListItem(const Value& entry, const std::string& source, const Value& discoverySource) {
    _clip = ClipLibrary::instance().create(LINKAGE);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->gotoAndStop(1);
    addChild(_clip);
    // The title's box is remembered on frame 1, before init fits a name into it, so cleanUp can
    // give the next playlist the same space.
    if (auto title = _clip->getDescendantAs<TextField>("title"))
        _titleBox = Rectangle{title->x(), title->y(), title->width(), title->height()};
    if (auto trophy = _clip->getChildByName("trophy")) trophy->setVisible(false);
    if (!entry.isNull()) init(entry, source, discoverySource);
}

PlaylistListItem::~PlaylistListItem() = default;

PlaylistListItemPtr PlaylistListItem::pop() {
    auto& cells = pool();
    if (cells.empty()) return std::make_shared<PlaylistListItem>();
    PlaylistListItemPtr cell = std::move(cells.back());
    cells.pop_back();
    return cell;
}

void PlaylistListItem::push(const PlaylistListItemPtr& item) {
    if (!item) return;
    item->cleanUp();
    // The search keeps a cell that is pushed twice from entering the pool twice; otherwise two
    // later pops would hand the same cell to two owners.
    if (std::find(pool().begin(), pool().end(), item) == pool().end()) pool().push_back(item);
}

std::size_t PlaylistListItem::poolSize() { return pool().size(); }

void PlaylistListItem::resetInstance() { pool().clear(); }

void PlaylistListItem::cleanUp() {
    // Ends the lifetime that guards the check tween and the tooltip script, so neither carries
    // over from the old playlist into the next use.
    _useLife.end();
    _clip->gotoAndStop(1);
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        title->setX(_titleBox.x);
        title->setY(_titleBox.y);
        title->setWidth(_titleBox.width);
        title->setHeight(_titleBox.height);
    }
    if (auto trophy = _clip->getChildByName("trophy")) trophy->setVisible(false);
    _playlist = nullptr;
    _profileDetails = nullptr;
    _discoverySource = Value();
    _checker = nullptr;
    _pickMode = false;
    _pictureRequested = false;
    _stars = nullptr;
    _starsXp = 0;
    if (_pictureHolder) UIUtils::removeFromParent(_pictureHolder);
    _pictureHolder = nullptr;
    setCacheAsBitmap(false);
}

std::string PlaylistListItem::getId() const { return _playlist ? _playlist->getId() : std::string(); }

std::string PlaylistListItem::look() const { return _clip->currentLabel(); }

void PlaylistListItem::showLook(const char* frame) { UIUtils::stopAtFrameLabel(*_clip, frame); }

void PlaylistListItem::setText(const char* name, const std::string& text) {
    if (auto field = _clip->getDescendantAs<TextField>(name)) FontManager::setFormatedText(field, text);
}

void PlaylistListItem::strikeBasePrice() {
    auto price = _clip->getDescendantAs<TextField>("basePrice");
    auto stroke = _clip->getDescendant("stroke");
    if (price && stroke) ShopUIUtils::strikeThrough(*price, *stroke);
}

void PlaylistListItem::showStars(int xp) {
    _starsXp = xp;
    if (auto stars = _clip->getDescendantAs<MovieClip>("stars"))
        _stars = MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(xp));
}

// The circle is optional: a look whose frame has no checkCircle is left alone. A null frame
// changes only the visibility.
void PlaylistListItem::showCheck(bool visible, const char* frame) {
    auto check = _clip->getDescendantAs<MovieClip>("checkCircle");
    if (!check) return;
    check->setVisible(visible);
    if (visible && frame) UIUtils::stopAtFrameLabel(*check, frame);
}

void PlaylistListItem::init(const Value& entry, const std::string& source, const Value& discoverySource, bool pickMode) {
    _pickMode = pickMode;
    _source = source;
    _discoverySource = discoverySource;
    setCacheAsBitmap(true);
    _playlist = resolve(entry);
    // If the entry can't be resolved the cell stays without a playlist: getId returns an empty
    // string, no picture is loaded and taps do nothing.
    if (!_playlist) return;
    const std::shared_ptr<User> user = playlistListItemCurrentUser();
    const std::string& id = _playlist->getId();
    const auto owned = user ? user->getOwnedPlaylistInfo(id) : nullptr;
    IPackSaleController* sale = IPackSaleController::installed();

    // The first matching case wins, so an owned playlist that is also on sale shows as owned,
    // without a price. In each case showLook comes first, because the texts and marks are then
    // looked up by name in the clip on its new frame.
    if (owned) {
        showLook(owned->activated() ? OWNED : DEACTIVATED);
        showCheck(true, owned->activated() ? "activeSM" : "deactivatedSM");
        showStars(owned->xp());
    } else if (pickMode) {
        // Pick mode borrows the owned look for a playlist the user doesn't own, but hides the
        // check. The stars use the user's record for it, or 0 XP if there is none.
        showLook(OWNED);
        showCheck(false, nullptr);
        const auto record = user ? user->getUserPlaylistInfo(id, true) : nullptr;
        showStars(record ? record->xp() : 0);
    } else if (sale && sale->isPlaylistOnSale(*_playlist)) {
        showLook(SALE);
        setText("basePrice", std::to_string(_playlist->basePrice()));
        // The strike is applied after the base price is written, so it is fitted to the final
        // number.
        strikeBasePrice();
        setText("price", std::to_string(sale->getCurrentPlaylistPrice(*_playlist)));
        setText("percentage", UIUtils::formatPercent(sale->getPercentOffPlaylistPrice(*_playlist)));
        const ColorTransform tint = sale->getSaleColor();
        for (const char* name : {"stroke", "price", "savingsBackground"})
            if (auto part = _clip->getDescendant(name)) part->setColorTransform(tint);
    } else if (_playlist->tryForFree || eligibleForFreeTrial(*_playlist, user.get())) {
        setupTryForFree();
    } else {
        showLook(REGULAR);
        setText("price", std::to_string(sale ? sale->getCurrentPlaylistPrice(*_playlist) : _playlist->basePrice()));
    }

    // Done after the look is chosen, so the name goes into the title field of the frame that is
    // shown.
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _playlist->getName());
        UIUtils::truncate(title);
        UIUtils::wrapEvenly(*title);
    }
    ITrophyIconView::setup(_playlist, _clip->getDescendantAs<MovieClip>("trophy"));
}

void PlaylistListItem::setupTryForFree() {
    showLook(TRY_FREE);
    setText("text", playlistListItemTranslate("TRY_IT_FREE"));
    // A longer language's words are shrunk into the label.
    UIUtils::autosize(_clip->getDescendantAs<TextField>("text"));
}

void PlaylistListItem::growCheck(double scale, double x, double y, bool animate) {
    auto check = _clip->getDescendantAs<MovieClip>("checkCircle");
    if (!check) return;
    // A running tween is stopped first; otherwise it would keep moving the mark away from the new
    // target, including one that is set directly.
    Tween::killTweensOf(check);
    if (!animate) {
        check->setScaleX(scale);
        check->setScaleY(scale);
        check->setX(x);
        check->setY(y);
        return;
    }
    Tween::to(check, CHECK_DURATION, {{"scaleX", scale}, {"scaleY", scale}, {"x", x}, {"y", y}},
              {.ease = checkEase(), .owner = _useLife.guard()});
}

// Shows the collection look and, if the cell was in edit mode, shrinks the mark from its edit size
// back to the corner position. Outside edit mode, passing profile details hides the mark instead.
// The details are kept for the tap that opens the playlist info, and a call without them clears
// earlier ones.
void PlaylistListItem::goToMasteredView(int xp, bool activated, bool animate, std::shared_ptr<ProfileDetails> profileDetails) {
    showLook(activated ? OWNED : DEACTIVATED);
    showStars(xp);
    auto check = _clip->getDescendantAs<MovieClip>("checkCircle");
    if (_checker && check) {
        check->setVisible(true);
        // The mark is put at the full edit size and place first, so the shrink starts from the
        // same point even if the enlarging tween was cut short.
        Tween::killTweensOf(check);
        check->setScaleX(EDIT_SCALE);
        check->setScaleY(EDIT_SCALE);
        check->setX(EDIT_X);
        check->setY(EDIT_Y);
        UIUtils::playFromFrameLabel(*check, activated ? "activeShrink" : "deactivatedShrink");
        growCheck(SHRUNK_SCALE, SHRUNK_X, SHRUNK_Y, animate);
    } else if (profileDetails && check) {
        check->setVisible(false);
    }
    _profileDetails = std::move(profileDetails);
    // Cleared last, because the branch above reads _checker to tell whether the cell is leaving
    // edit mode.
    _checker = nullptr;
}

void PlaylistListItem::goToEditView(bool activated, std::shared_ptr<PlaylistBatchDeactivationChecker> checker,
                                    bool playTooltip, bool animate) {
    showLook(activated ? ACTIVATE_CHECK : DEACTIVATE_CHECK);
    showCheck(true, activated ? "activated" : "deactivated");
    // Entering edit mode enlarges the mark, at once when not animated.
    if (!_checker) growCheck(EDIT_SCALE, EDIT_X, EDIT_Y, animate);
    // Stored after the test above, which needs the old value: an update of a cell already in edit
    // mode must not enlarge the mark again.
    _checker = std::move(checker);
    auto tooltip = _clip->getDescendantAs<MovieClip>("tooltip");
    if (!tooltip) return;
    if (!playTooltip) {
        tooltip->stop();
        return;
    }
    // The tooltip holds this script, so a strong pointer to itself would form a cycle and keep the
    // clip alive.
    std::weak_ptr<MovieClip> weakTip = tooltip;
    tooltip->addFrameScript(
        2,
        [weakTip, activated] {
            // The label is looked up when the script runs, not when it is added. Frame 1 and
            // ON_LABEL go with activated, frame 2 and OFF_LABEL with deactivated.
            auto tip = weakTip.lock();
            auto animation = tip ? tip->getDescendantAs<MovieClip>("textfieldAnimation") : nullptr;
            if (!animation) return;
            animation->setVisible(true);
            animation->gotoAndStop(activated ? 1 : 2);
            if (auto field = animation->getDescendantAs<TextField>("textfield"))
                FontManager::setFormatedText(field, playlistListItemTranslate(activated ? "ON_LABEL" : "OFF_LABEL"));
        },
        _useLife.guard());
    tooltip->gotoAndPlay(1);
}

// Loads the picture once per use: deactivate only hides the cell, so scrolling it back in finds
// the picture still there.
void PlaylistListItem::activate() {
    setVisible(true);
    if (!_pictureRequested) loadPicture();
}

void PlaylistListItem::deactivate() { setVisible(false); }

void PlaylistListItem::loadPicture() {
    // Set before the checks below, so a cell without a pic clip or playlist doesn't try again on
    // each activation. cleanUp clears it.
    _pictureRequested = true;
    auto pic = _clip->getDescendantAs<DisplayObjectContainer>("pic");
    if (!pic || !_playlist) return;
    _pictureHolder = std::make_shared<Sprite>();
    pic->addChild(_pictureHolder);
    PictureManager::loadDynamicPlaylistImage(_playlist->dynamicPicUrl(), UIUtils::defaultArtworkPictureLoader(),
                                             _pictureHolder, PICTURE_SIZE);
    ButtonHelper::setupTintHitState(_pictureHolder);
}

// Edit mode takes precedence over pick mode, and pick mode over opening the playlist info. An
// empty cell ignores the tap before any sound is played.
void PlaylistListItem::onItemClicked(Event&) {
    if (!_playlist) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    const std::string id = _playlist->getId();
    if (_checker) {
        // The tap asks for the opposite of the checker's current state: an activated playlist
        // gives false here.
        const bool activated = !_checker->isPlaylistActivated(id);
        // The checker can refuse the switch. The cell then keeps its look and an error popup is
        // shown, provided the installed screen manager is a ScreenManager.
        if (_checker->updateActivatedPlaylist(id, activated)) {
            goToEditView(activated, _checker, true);
        } else if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) {
            screens->showErrorPopup(playlistListItemTranslate("PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE"),
                                    playlistListItemTranslate("PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC"));
        }
        return;
    }
    if (_pickMode) {
        if (IPlaylistQuizStarter* starter = IPlaylistQuizStarter::installed()) starter->startQuizWithPlaylist(id);
        return;
    }
    if (IShopController* shop = IShopController::installed())
        shop->showPlaylistInfo(id, _source, _discoverySource, true, nullptr,
                               _profileDetails ? Value(_profileDetails) : Value());
}

}  // namespace qx
