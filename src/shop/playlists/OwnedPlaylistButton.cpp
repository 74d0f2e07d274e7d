/*
 * Shows how many of the shop's playlists the session user owns, as a caption and as a clip frame.
 * The constructor prepares the clip, then either calls writeCount at once or, while the shop list
 * is still empty, shows a loading text and waits for one catalogue update. writeCount takes both
 * counts and hands them to frameFor for the frame.
 */
#include "shop/playlists/OwnedPlaylistButton.h"

#include <algorithm>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

OwnedPlaylistButton::OwnedPlaylistButton() {
    _clip = ClipLibrary::instance().create(LINKAGE);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->gotoAndStop(1);
    if (auto background = _clip->getChildByName("buttonBackground")) ButtonHelper::setupButton(background);
    _clip->setMouseChildren(true);
    // The other interactive children stop taking the mouse, so a tap on the label reaches
    // buttonBackground, the child that was set up as the button.
    for (int i = 0; i < _clip->numChildren(); ++i) {
        auto child = _clip->getChildAt(i);
        if (child->name() == "buttonBackground") continue;
        if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(child)) interactive->setMouseEnabled(false);
    }
    addChild(_clip);
    MusicShopController& catalogue = MusicShopController::instance();
    if (catalogue.getPlaylistsForShop().empty()) {
        ITranslationManager* t = UIUtils::translationManager();
        if (auto field = _clip->getDescendantAs<TextField>("text"); field && t) t->setText(field, "LOADING_DATA", {}, true, true);
        // The subscription is bound to _life, so an update that arrives after the button is gone
        // does not run the lambda.
        catalogue.playlistCatalogUpdated().addOnce([this] { writeCount(); }, _life);
    } else {
        writeCount();
    }
}

OwnedPlaylistButton::~OwnedPlaylistButton() = default;

bool OwnedPlaylistButton::isActive() const { return MusicShopController::instance().isCatalogLoaded(); }

int OwnedPlaylistButton::frameFor(int owned, int shown) {
    if (shown <= 0) return 1;
    // The product is 64-bit so that 99 x owned cannot overflow an int. 25 of 50 gives 1 + 2475 /
    // 50 = 50; 60 of 50 gives 119, which the clamp lowers to 100.
    const long long frame = 1 + (99LL * std::max(owned, 0)) / shown;
    return static_cast<int>(std::clamp<long long>(frame, 1, FRAMES));
}

void OwnedPlaylistButton::writeCount() {
    // With no session or no user the owned count is 0, which leaves the clip on frame 1.
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr;
    const int owned = user ? user->getUserPlaylistCount() : 0;
    const int shown = static_cast<int>(MusicShopController::instance().getPlaylistsForShop().size());
    ITranslationManager* t = UIUtils::translationManager();
    const std::string label = (t ? t->getText("MY_PLAYLIST_BTN") : std::string("MY_PLAYLIST_BTN")) + " (" +
                              std::to_string(owned) + "/" + std::to_string(shown) + ")";
    if (auto field = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(field, label);
        UIUtils::autosize(field);
    }
    _clip->gotoAndStop(frameFor(owned, shown));
}

}  // namespace qx
