/*
 * Shows a single button with the number of shop playlists. While that list is empty it shows a
 * loading text, until writeCount() next runs on a catalogue update or a width change. writeCount()
 * reads the catalogue afresh each time, so no count is stored.
 */
#include "shop/playlists/BrowsePlaylistButton.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "shop/MusicShopController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// Leaves the clip as it is when it has no such field or no translation manager is installed.
void write(const MovieClipPtr& clip, const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    if (auto field = clip->getDescendantAs<TextField>("textfield"); field && t) t->setText(field, key, values, true, true);
}

}  // namespace

BrowsePlaylistButton::BrowsePlaylistButton() {
    _clip = ClipLibrary::instance().create(LINKAGE);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->gotoAndStop(1);
    ButtonHelper::setupButton(_clip);
    _clip->setMouseChildren(false);
    addChild(_clip);
    MusicShopController& catalogue = MusicShopController::instance();
    if (catalogue.getPlaylistsForShop().empty()) {
        write(_clip, "LOADING_DATA");
        // Tied to _life, so a button destroyed before the update is not called back.
        catalogue.playlistCatalogUpdated().addOnce([this] { writeCount(); }, _life);
    } else {
        writeCount();
    }
}

BrowsePlaylistButton::~BrowsePlaylistButton() = default;

bool BrowsePlaylistButton::isActive() const { return MusicShopController::instance().isCatalogLoaded(); }

// Child 0 is taken to be the background. The text is written again after the field's width
// changes, so that it is set for the new width.
void BrowsePlaylistButton::setButtonWidth(double width) {
    if (_clip->numChildren() > 0) _clip->getChildAt(0)->setWidth(width);
    if (auto field = _clip->getDescendantAs<TextField>("textfield")) {
        field->setWidth(width);
        writeCount();
    }
}

void BrowsePlaylistButton::writeCount() {
    const auto count = MusicShopController::instance().getPlaylistsForShop().size();
    write(_clip, "PLAYLIST_SHOP_BROWSE_BUTTON", Value::object({{"count", Value(static_cast<int>(count))}}));
}

}  // namespace qx
