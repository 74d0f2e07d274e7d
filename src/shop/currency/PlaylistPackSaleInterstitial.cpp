/*
 * Turns the general sale announcement into the playlist one purely through data: the kind defined
 * here picks the clip, percentage and shop, while layout, timers and badge stay with the base.
 */
#include "shop/currency/PlaylistPackSaleInterstitial.h"

#include "core/value/ClassName.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistPackSaleInterstitial, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistPackSaleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(PlaylistPackSaleInterstitial);

namespace qx {

const PackSaleInterstitial::Kind PlaylistPackSaleInterstitial::PLAYLISTS{
    "playlistPackSale", "InterstitialPlaylistSale", "playlist", &IPackSaleController::getPercentageOffForPlaylists,
    [](IShopController& shop, const std::string& source) { shop.openPlaylistShop(source); }};

// The base keeps a reference to PLAYLISTS, which as a static member outlasts every screen.
PlaylistPackSaleInterstitial::PlaylistPackSaleInterstitial(Value record) : PackSaleInterstitial(std::move(record), PLAYLISTS) {}

}  // namespace qx
