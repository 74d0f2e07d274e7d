/*
 * Offers VIP against picking from the player's own playlists. The playlist count goes into the
 * non-VIP label when the screen is added to the stage, a click on that card is remembered, and
 * onClose turns the memory into the outcome of _finish. A close without that click counts as
 * completion.
 */
#include "shop/vip/VipVsChooseInterstitial.h"

#include "core/value/ClassName.h"
#include "server/SessionProxy.h"
#include "server/User.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsChooseInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsChooseInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsChooseInterstitial);
QX_REGISTER_INTERFACE(VipVsChooseInterstitial, IVipUpsellScreen);

namespace qx {

VipVsChooseInterstitial::VipVsChooseInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "CHOICE_FROM_YOUR_PLAYLISTS", "CHOICE_VIP_PICK_ANY") {
    cancelQuiz = false;
}

VipVsChooseInterstitial::~VipVsChooseInterstitial() = default;

void VipVsChooseInterstitial::onAddedToStage() {
    VipVsAdsInterstitialBase::onAddedToStage();
    // With no session, or a session without a user, the label shows 0.
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    setAdsLabel(Value::object({{"num", user ? user->getUserPlaylistCount() : 0}}));
}

void VipVsChooseInterstitial::onAdsClick() {
    _selectedAds = true;
    VipVsAdsInterstitialBase::onAdsClick();
}

void VipVsChooseInterstitial::onClose() {
    VipVsAdsInterstitialBase::onClose();
    // Settled only after the base class has done its own closing.
    if (_selectedAds)
        _finish->fail(Value("declined"));
    else
        _finish->complete();
}

}  // namespace qx
