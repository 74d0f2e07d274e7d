/*
 * Offers VIP for the race experience. Only the decline is handled here: it closes the offer,
 * tracks the refusal and then fails _finish, while the rest is left to the base class.
 */
#include "shop/vip/VipVsRaceXPInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsRaceXPInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsRaceXPInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsRaceXPInterstitial);
QX_REGISTER_INTERFACE(VipVsRaceXPInterstitial, IVipUpsellScreen);

namespace qx {

VipVsRaceXPInterstitial::VipVsRaceXPInterstitial(Value interstitial)
    : VipOfferInterstitialBase(std::move(interstitial), CLIP, "VIP_VS_RACE_XP_TITLE", "VIP_VS_RACE_XP_DESCRIPTION") {}

VipVsRaceXPInterstitial::~VipVsRaceXPInterstitial() = default;

void VipVsRaceXPInterstitial::onNoThanks() {
    onClose();
    trackOffer("decline");
    // Last, so that closing and tracking are done before listeners react.
    _finish->fail(Value("declined"));
}

}  // namespace qx
