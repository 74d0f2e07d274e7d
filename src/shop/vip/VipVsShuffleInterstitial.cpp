/*
 * Offers VIP against spending a shuffle. The constructor keeps the quiz from being cancelled, and
 * onClose completes _finish for either card, so no choice is stored here.
 */
#include "shop/vip/VipVsShuffleInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsShuffleInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsShuffleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsShuffleInterstitial);
QX_REGISTER_INTERFACE(VipVsShuffleInterstitial, IVipUpsellScreen);

namespace qx {

VipVsShuffleInterstitial::VipVsShuffleInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "CHOICE_USE_POWERUP_SHUFFLE", "CHOICE_VIP_PICK_ANY") {
    // Set after the base constructor has run, so this value replaces whatever the base chose.
    cancelQuiz = false;
}

VipVsShuffleInterstitial::~VipVsShuffleInterstitial() = default;

void VipVsShuffleInterstitial::onClose() {
    VipVsAdsInterstitialBase::onClose();
    _finish->complete();
}

}  // namespace qx
