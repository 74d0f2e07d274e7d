/*
 * Builds a playlist row and keeps its stars and cover up to date. The constructor fills in the
 * name, the local player's stars and the trophy; loadPicture() requests the cover separately, and
 * updateMastery() swaps the stars to the XP found in a given set of records. Both star paths go
 * through showXp(), so the XP reported always matches the last one drawn.
 */
#include "playlists/PickAPlaylistItem.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "playlists/ITrophyIconView.h"
#include "playlists/MasteryManager.h"
#include "playlists/PickAPlaylistListItem.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

// Without a signed-in user or a record for this playlist the XP is 0.
int playerXp(const std::string& id) {
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    const auto record = user ? user->getUserPlaylistInfo(id) : nullptr;
    return record ? record->xp() : 0;
}

}  // namespace

// A null playlist is replaced by an empty one, so the other methods can use _playlist without a
// test.
PickAPlaylistItem::PickAPlaylistItem(PlaylistPtr playlist)
    : _playlist(playlist ? std::move(playlist) : std::make_shared<Playlist>("")) {
    _row = ClipLibrary::instance().create(LINKAGE);
    if (!_row) _row = std::make_shared<MovieClip>();
    addChild(_row);
    FontManager::setFormatedText(_row->getDescendantAs<TextField>("text"), _playlist->getName());
    PickAPlaylistListItem::layOutName(*_row);
    // Read before any slide moves the stars, since updateMastery() needs the true resting place.
    if (auto stars = _row->getDescendantAs<MovieClip>("stars")) _starsRestX = stars->x();
    showXp(playerXp(_playlist->getId()));
    ITrophyIconView::setup(_playlist, _row->getDescendantAs<MovieClip>("trophy"));
    if (DeviceUtil::isWeb()) {
        const Rectangle bounds = _row->getBounds(_row.get());
        // A transparent rectangle under the row's content, so that the gaps between its parts take
        // clicks too.
        auto hit = std::make_shared<Shape>();
        hit->graphics().beginFill(0xFFFFFF, 0);
        hit->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
        hit->graphics().endFill();
        _row->addChildAt(hit, 0);
    }
}

PickAPlaylistItem::~PickAPlaylistItem() = default;

DisplayObjectContainerPtr PickAPlaylistItem::getPicHolder() const { return _row->getDescendantAs<DisplayObjectContainer>("cover"); }

void PickAPlaylistItem::showXp(int xp) {
    _shownXp = xp;
    if (auto stars = _row->getDescendantAs<MovieClip>("stars")) _stars = MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(xp));
}

std::optional<std::string> PickAPlaylistItem::loadPicture() {
    if (_playlist->dynamicPicUrl().empty()) return std::nullopt;
    // The picture may arrive after the row is gone; the weak pointer lets the callback notice and
    // stop.
    std::weak_ptr<MovieClip> row = _row;
    return PictureManager::loadDynamicPlaylistImage(
        _playlist->dynamicPicUrl(),
        [row](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
            auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
            auto clip = row.lock();
            if (!holder || !picture || !clip) return;
            // What the holder showed so far is hidden, not removed, and the picture goes on top.
            for (int i = 0; i < holder->numChildren(); ++i) holder->getChildAt(i)->setVisible(false);
            auto bitmap = std::make_shared<Bitmap>(picture);
            bitmap->setSmoothing(true);
            bitmap->setWidth(PICTURE_SIZE);
            bitmap->setHeight(PICTURE_SIZE);
            holder->addChild(bitmap);
            clip->stop();
        },
        getPicHolder(), PICTURE_SIZE);
}

void PickAPlaylistItem::updateMastery(const std::vector<UserPlaylistInfoPtr>& records) {
    int xp = 0;
    // Null records are skipped, and if two carry this id the last one counts.
    for (const UserPlaylistInfoPtr& record : records)
        if (record && record->id() == id()) xp = record->xp();
    showXp(xp);
    auto stars = _row->getDescendantAs<MovieClip>("stars");
    if (!stars) return;
    // A slide still running from an earlier call is stopped first, or two tweens would pull at x.
    Tween::killTweensOf(stars, {"x"});
    // Starts from the stored place and not the current x, so repeated calls do not drift: with a
    // rest of 200 and a stage of 640 the stars go from 840 back to 200.
    stars->setX(_starsRestX + UIUtils::stageWidth());
    Tween::to(stars, STARS_SLIDE, {{"x", _starsRestX}}, {.ease = "strongOut", .owner = _lifetime.guard()});
}

}  // namespace qx
