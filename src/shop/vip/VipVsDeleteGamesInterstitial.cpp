/*
 * Offers VIP against deleting games. A click on the non-VIP card sets a flag that onClose later
 * reads to choose between failing and completing _finish, so a close without that click completes
 * it.
 */
#include "shop/vip/VipVsDeleteGamesInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsDeleteGamesInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsDeleteGamesInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsDeleteGamesInterstitial);
QX_REGISTER_INTERFACE(VipVsDeleteGamesInterstitial, IVipUpsellScreen);

namespace qx {

VipVsDeleteGamesInterstitial::VipVsDeleteGamesInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "CHOICE_DELETE_SOME_GAMES", "CHOICE_VIP_MANY_GAMES") {
}

VipVsDeleteGamesInterstitial::~VipVsDeleteGamesInterstitial() = default;

void VipVsDeleteGamesInterstitial::onAdsClick() {
    // The flag must be set before the base handler runs, in case that handler leads to onClose.
    _selectedDelete = true;
    VipVsAdsInterstitialBase::onAdsClick();
}

void VipVsDeleteGamesInterstitial::onClose() {
    VipVsAdsInterstitialBase::onClose();
    if (_selectedDelete)
        _finish->fail(Value("declined"));
    else
        _finish->complete();
}

}  // namespace qx
