/*
 * Fills a list row from a playlist and the signed-in user's record of it. setData builds a new
 * clip and writes the name, then refreshOwnership chooses what the row shows for owned, priced or
 * free-to-try playlists. That second step runs again when the row reaches the stage, so a purchase
 * made since setData shows up without a rebuild. The picture stays out of both paths and waits for
 * a call to doLoadImage.
 */
#include "shop/playlists/PlayListItem.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "playlists/ITrophyIconView.h"
#include "playlists/MasteryManager.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

// Null without a session; refreshOwnership then treats the playlist as neither owned nor tried.
std::shared_ptr<User> playListItemCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

void show(const MovieClipPtr& clip, const char* name, bool visible) {
    if (auto child = clip->getDescendant(name)) child->setVisible(visible);
}

// Drops the last UTF-8 character.
void dropLast(std::string& text) {
    // An empty text must stop here, because size() - 1 would wrap around to a huge index.
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

}  // namespace

PlayListItem::PlayListItem() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) refreshOwnership();
    }, _life);
}

PlayListItem::~PlayListItem() = default;

void PlayListItem::setData(const PlaylistPtr& playlist, int index) {
    if (_clip) UIUtils::removeFromParent(_clip);
    _clip.reset();
    _stars.reset();
    _playlist = playlist;
    _index = index;
    // The new clip has an empty thumb, so the picture must be requested again even when the same
    // playlist is given twice.
    _imageLoaded = false;
    _clip = ClipLibrary::instance().create(LINKAGE);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->gotoAndStop(1);
    ButtonHelper::setupButton(_clip);
    _clip->setMouseChildren(false);
    addChild(_clip);
    // A null playlist leaves the bare clip on its first frame; refreshOwnership and doLoadImage
    // also return early for it.
    if (!_playlist) return;
    auto name = _clip->getDescendantAs<TextField>("playlistName");
    if (name) FontManager::setFormatedText(name, _playlist->getName());
    refreshOwnership();
    ITrophyIconView::setup(_playlist, _clip->getDescendantAs<MovieClip>("trophy"));
    if (name) shortenName(*name);
}

void PlayListItem::refreshOwnership() {
    if (!_clip || !_playlist) return;
    const std::shared_ptr<User> user = playListItemCurrentUser();
    const std::string& id = _playlist->getId();
    const bool owned = user && user->isOwningGenreId(id);
    const bool tried = user && user->hasTriedPlaylist(id);
    if (auto mark = _clip->getDescendantAs<MovieClip>("owned")) {
        mark->setVisible(owned);
        if (owned) mark->gotoAndStop(_playlist->getIsActivated() ? "on" : "off");
    }
    const bool newLabel = !owned && _playlist->isNewRelease();
    if (auto label = _clip->getDescendantAs<MovieClip>("newLabel")) {
        label->setVisible(newLabel);
        if (newLabel)
            if (auto field = label->getDescendantAs<TextField>("textfield")) {
                ITranslationManager* t = UIUtils::translationManager();
                FontManager::setFormatedText(field, t ? t->getText("NEW_LABEL") : std::string("NEW_LABEL"));
            }
    }
    // A playlist the running sale lists shows its sale price, as the shop's cells do, rather
    // than a free try.
    IPackSaleController* sale = IPackSaleController::installed();
    // Together with owned this picks one of three displays: stars when owned, a price when unowned
    // but tried or on sale, and the free-try text otherwise. An unowned, tried playlist with no
    // sale controller therefore shows basePrice().
    const bool priced = tried || (sale && sale->isPlaylistOnSale(*_playlist));
    show(_clip, "unowned", !owned && priced);
    show(_clip, "tryForFreeText", !owned && !priced);
    if (!owned && !priced)
        if (auto free = _clip->getDescendantAs<TextField>("tryForFreeText")) {
            ITranslationManager* t = UIUtils::translationManager();
            FontManager::setFormatedText(free, t ? t->getText("TRY_IT_FREE") : std::string("TRY_IT_FREE"));
        }
    show(_clip, "stars", owned);
    if (!owned && priced)
        if (auto price = _clip->getDescendantAs<TextField>("unowned.price")) {
            const int coins = sale ? sale->getCurrentPlaylistPrice(*_playlist) : _playlist->basePrice();
            FontManager::setFormatedText(price, UIUtils::getFormattedNumber(coins));
        }
    if (owned)
        if (auto stars = _clip->getDescendantAs<MovieClip>("stars"))
            _stars = MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(_playlist->userXP()));
}

void PlayListItem::doLoadImage() {
    if (_imageLoaded || !_clip || !_playlist) return;
    // Set before the thumb is looked up, so a clip without one counts as a single request and is
    // not tried again.
    _imageLoaded = true;
    ++_imageRequests;
    auto thumb = _clip->getDescendantAs<DisplayObjectContainer>("thumb");
    if (!thumb) return;
    // Dividing by the scale gives the size in the thumb's own coordinates, where the holder lives:
    // a width of 60 at scale 0.5 asks for 120. A zero scale is replaced by 1 to avoid dividing by
    // zero.
    const double side = thumb->width() / (thumb->scaleX() != 0 ? thumb->scaleX() : 1);
    // Existing children are hidden before the holder is added, otherwise the loop would hide the
    // holder too.
    for (int i = 0; i < thumb->numChildren(); ++i) thumb->getChildAt(i)->setVisible(false);
    auto holder = std::make_shared<Sprite>();
    thumb->addChild(holder);
    PictureManager::loadDynamicPlaylistImage(_playlist->dynamicPicUrl(), UIUtils::loadPicture(static_cast<int>(side)),
                                             holder, static_cast<int>(side));
}

void PlayListItem::shortenName(TextField& field) {
    // Read before auto-size is turned on, since from then on width() follows the text and no
    // longer gives the room available.
    const double width = field.width();
    field.setAutoSize(TextAutoSize::Left);
    std::string text = field.text();
    bool dropped = false;
    while (!text.empty() && field.width() > width) {
        dropLast(text);
        field.setText(text);
        dropped = true;
    }
    if (!dropped) return;
    // If "Summer H" is the first text that fits, this drops the "H", the next line drops the
    // space, and the field ends as "Summer...".
    dropLast(text);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    field.setText(text + "...");
}

}  // namespace qx
