/*
 * Supplies the clip name, title key and perk list of one VIP page; the behaviour comes from the
 * base class.
 */
#include "shop/vip/UpgradeVipInterstitial.h"

#include "shop/vip/VipInterstitialFeatures.h"

namespace qx {

// Everything is handed to the base constructor, so the body stays empty. The perks are passed in
// the order written here, and the record is moved, so the caller's pointer is given up.
UpgradeVipInterstitial::UpgradeVipInterstitial(InterstitialPtr interstitial)
    : AbstractNotPurchaseVipInterstitial(std::move(interstitial), LINKAGE_NAME, "BECOME_VIP_TOOLTIP_TITLE",
                                         {VipInterstitialFeatures::FeatureUnlimitedAccessToPlaylists,
                                                 VipInterstitialFeatures::FeatureSpecialXPNote,
                                                 VipInterstitialFeatures::FeatureNo3rdPartyAds,
                                                 VipInterstitialFeatures::FeatureUpTo300games,
                                                 VipInterstitialFeatures::FeatureExclusiveParties,
                                                 VipInterstitialFeatures::FeatureLongerMusicClips}) {}

}  // namespace qx
