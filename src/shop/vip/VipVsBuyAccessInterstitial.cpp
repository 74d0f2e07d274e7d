/*
 * Sets the VIP offer against paying coins and reports the choice through _finish. onVipClick only
 * records the choice and hands on to the base class; onClose reads that flag later, once it has
 * ruled out the close button, which settles nothing here.
 */
#include "shop/vip/VipVsBuyAccessInterstitial.h"

#include "core/value/ClassName.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsBuyAccessInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsBuyAccessInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsBuyAccessInterstitial);
QX_REGISTER_INTERFACE(VipVsBuyAccessInterstitial, IVipUpsellScreen);

namespace qx {

VipVsBuyAccessInterstitial::VipVsBuyAccessInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "WOULD_YOU_LIKE_TO", "CHOICE_USE_COINS", "CHOICE_VIP_PICK_ANY") {
    displayCloseButton = true;
}

VipVsBuyAccessInterstitial::~VipVsBuyAccessInterstitial() = default;

void VipVsBuyAccessInterstitial::onVipClick() {
    // Set before the base handler, so an onClose reached from inside it already sees the VIP
    // choice.
    _clickedVip = true;
    VipVsAdsInterstitialBase::onVipClick();
}

void VipVsBuyAccessInterstitial::onClose() {
    // The close button ends the interstitial for the game flow and leaves the choice open.
    if (closeSource() == CloseSource::CloseButton) {
        VipVsAdsInterstitialBase::onClose();
        return;
    }
    // This path does not call the base onClose: it plays the click itself and settles _finish.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (_clickedVip)
        _finish->complete();
    else
        _finish->fail(Value("declined"));
}

}  // namespace qx
