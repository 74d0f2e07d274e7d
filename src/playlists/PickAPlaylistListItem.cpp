/*
 * Builds a genre's row with its name, stars and trophy, and requests its cover on demand. The
 * trophy, and the cover when the genre has no address of its own, come from the catalogue playlist
 * with the genre's id. layOutName() is also used by PickAPlaylistItem; it measures the text, so
 * the name must be set before it is called.
 */
#include "playlists/PickAPlaylistListItem.h"

#include <cmath>

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "playlists/ITrophyIconView.h"
#include "playlists/MasteryManager.h"
#include "server/IMusicShopController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

// Also finds hidden playlists; null when no catalogue is installed.
PlaylistPtr pickAPlaylistListItemCatalogueEntry(const std::string& id) {
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr;
}

}  // namespace

PickAPlaylistListItem::PickAPlaylistListItem(GenrePtr genre) : _genre(genre ? std::move(genre) : std::make_shared<Genre>("")) {
    _row = ClipLibrary::instance().create(LINKAGE);
    if (!_row) _row = std::make_shared<MovieClip>();
    addChild(_row);
    // 1.
    if (auto name = _row->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(name, _genre->getName());
        layOutName(*_row);
    }
    // 2.
    if (auto stars = _row->getDescendantAs<MovieClip>("stars"))
        _stars = MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(_genre->getXp()));
    // 3.
    ITrophyIconView::setup(pickAPlaylistListItemCatalogueEntry(_genre->getId()), _row->getDescendantAs<MovieClip>("trophy"));
    // 4. The whole row takes taps on the web build.
    if (DeviceUtil::isWeb()) {
        const Rectangle bounds = _row->getBounds(_row.get());
        auto hit = std::make_shared<Shape>();
        hit->graphics().beginFill(0xFFFFFF, 0);
        hit->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
        hit->graphics().endFill();
        _row->addChildAt(hit, 0);
    }
}

PickAPlaylistListItem::~PickAPlaylistListItem() = default;

// Keeps a name on one line if modest shrinking is enough, otherwise wraps it to two and centres
// name and stars as one block.
void PickAPlaylistListItem::layOutName(MovieClip& row) {
    auto name = row.getDescendantAs<TextField>("text");
    if (!name) return;
    const double gutters = 2 * TextEngine::GUTTER;
    // Dividing by the scale gives the width in the field's own units, to compare with the text:
    // 200 at scale 0.5 is 400, less the gutters on both sides.
    const double room = std::ceil(name->width() / name->scaleX()) - gutters;
    // With a ONE_LINE_SHRINK of 0.8, a text 400 wide would count as 320.
    if (name->textWidth() * ONE_LINE_SHRINK <= room) {
        UIUtils::autosize(name);
        return;
    }
    UIUtils::wrapAboutMiddle(*name, 2);
    // The second line takes its share of the words.
    UIUtils::wrapEvenly(*name);
    auto stars = row.getDescendantAs<DisplayObject>("stars");
    const double starsHeight = stars ? stars->height() : 0;
    // Uses the height after wrapping, so it must follow both wrap calls. A card of 150, a name of
    // 60, a gap of 10 and stars of 30 give a top of 25 and stars at 95.
    const double top = (CARD_HEIGHT - name->height() - STARS_GAP - starsHeight) / 2;
    name->setY(top);
    if (stars) stars->setY(top + name->height() + STARS_GAP);
}

DisplayObjectContainerPtr PickAPlaylistListItem::getPicHolder() const {
    return _row->getDescendantAs<DisplayObjectContainer>("cover");
}

// The genre's own address wins, then the catalogue playlist's. With neither, nothing is requested
// and the callback is dropped.
std::optional<std::string> PickAPlaylistListItem::loadPicture(PictureManager::Callback renderPlaylistPicture) {
    std::optional<std::string> address;
    if (!_genre->dynamicPicUrl().empty()) {
        address = _genre->dynamicPicUrl();
    } else if (PlaylistPtr playlist = pickAPlaylistListItemCatalogueEntry(_genre->getId())) {
        if (playlist->dynamicPicUrl().empty()) return std::nullopt;
        address = playlist->dynamicPicUrl();
    } else {
        return std::nullopt;
    }
    return PictureManager::loadDynamicPlaylistImage(address, std::move(renderPlaylistPicture), getPicHolder(), PICTURE_SIZE);
}

}  // namespace qx
