/*
 * Offers VIP against hearing normal clips. The click handlers are left to the base class and no
 * choice is stored, since onClose completes _finish whichever card was picked.
 */
#include "shop/vip/VipVsNormalClipsInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsNormalClipsInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsNormalClipsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsNormalClipsInterstitial);
QX_REGISTER_INTERFACE(VipVsNormalClipsInterstitial, IVipUpsellScreen);

namespace qx {

VipVsNormalClipsInterstitial::VipVsNormalClipsInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "CHOICE_NORMAL_MUSIC_CLIPS", "TRIAL_VIP_CHOICE") {
}

VipVsNormalClipsInterstitial::~VipVsNormalClipsInterstitial() = default;

void VipVsNormalClipsInterstitial::onClose() {
    VipVsAdsInterstitialBase::onClose();
    // The base close has returned by now, so whatever waits on _finish starts after it.
    _finish->complete();
}

}  // namespace qx
