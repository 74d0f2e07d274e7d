/*
 * Offers VIP against mastering without the bonus. No click is recorded, because the outcome does
 * not depend on the card: onClose completes _finish either way.
 */
#include "shop/vip/VipVsMasteryInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsMasteryInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsMasteryInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsMasteryInterstitial);
QX_REGISTER_INTERFACE(VipVsMasteryInterstitial, IVipUpsellScreen);

namespace qx {

VipVsMasteryInterstitial::VipVsMasteryInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "CHOICE_MASTER_WITHOUT_BONUS", "TRIAL_VIP_CHOICE") {
}

VipVsMasteryInterstitial::~VipVsMasteryInterstitial() = default;

void VipVsMasteryInterstitial::onClose() {
    VipVsAdsInterstitialBase::onClose();
    // Comes after the base close, so listeners of _finish run once that step has returned.
    _finish->complete();
}

}  // namespace qx
