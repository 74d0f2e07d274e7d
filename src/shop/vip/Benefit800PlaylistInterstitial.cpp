/*
 * Supplies a benefit promotion with its clip, text keys and a button action that opens the
 * playlist shop, and registers the class so that it can be created from a record.
 */
#include "shop/vip/Benefit800PlaylistInterstitial.h"

#include <vector>

#include "core/value/ClassName.h"
#include "server/IShopController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(Benefit800PlaylistInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    // Only the first argument is used, as the record; with no arguments an empty Value takes its
    // place.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::Benefit800PlaylistInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(Benefit800PlaylistInterstitial);

namespace qx {

Benefit800PlaylistInterstitial::Benefit800PlaylistInterstitial(Value record)
    : BenefitInterstitial(std::move(record), {CLIP, "title", "OVER_800_PLAYLISTS_TITLE", "description", "OVER_800_PLAYLISTS_DESCRIPTION", "CHECK_IT_OUT_BTN"}) {
}

std::function<void()> Benefit800PlaylistInterstitial::target() const {
    // The action captures nothing and finds the shop when it runs, so it can outlive this object.
    return [] {
        if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SOURCE);
    };
}

}  // namespace qx
