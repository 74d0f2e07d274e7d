/*
 * Offers VIP against the limited choice of playlists, with a title that carries the current
 * playlist count. Declining closes the offer, returns to the previous screen and opens the
 * playlist shop there, then fails _finish.
 */
#include "shop/vip/VipVsLimitedPlaylistsInterstitial.h"

#include "core/value/ClassName.h"
#include "server/IShopController.h"
#include "shop/MusicShopController.h"
#include "ui/IScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsLimitedPlaylistsInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsLimitedPlaylistsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsLimitedPlaylistsInterstitial);
QX_REGISTER_INTERFACE(VipVsLimitedPlaylistsInterstitial, IVipUpsellScreen);

namespace qx {

VipVsLimitedPlaylistsInterstitial::VipVsLimitedPlaylistsInterstitial(Value interstitial)
    : VipOfferInterstitialBase(std::move(interstitial), CLIP, "VIP_VS_LIMITED_PLAYLISTS_TITLE",
                               "VIP_VS_LIMITED_PLAYLISTS_DESCRIPTION") {}

VipVsLimitedPlaylistsInterstitial::~VipVsLimitedPlaylistsInterstitial() = default;

Value VipVsLimitedPlaylistsInterstitial::titleValues() const {
    // Counted at each call, so the title follows the catalogue as it is then.
    const auto count = MusicShopController::instance().getAllPlaylists(false).size();
    return Value::object({{"num", static_cast<std::int64_t>(count)}});
}

void VipVsLimitedPlaylistsInterstitial::onNoThanks() {
    onClose();
    // The screen change comes before the shop is opened; in the other order it would act on the
    // shop's navigation instead of this offer's.
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    trackOffer("decline");
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(PLAYLIST_SHOP_SOURCE);
    _finish->fail(Value("declined"));
}

}  // namespace qx
