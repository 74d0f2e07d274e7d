/*
 * Sets up the shared non-purchase VIP layout with its own clip, title key and perk list, adding no
 * behaviour.
 */
#include "shop/vip/NGamesVipInterstitial.h"

#include "shop/vip/VipInterstitialFeatures.h"

namespace qx {

// The same perks in the same order as NoAdsVipInterstitial, with FeatureNo3rdPartyAds added in
// second place.
NGamesVipInterstitial::NGamesVipInterstitial(InterstitialPtr interstitial)
    : AbstractNotPurchaseVipInterstitial(std::move(interstitial), LINKAGE_NAME, "VIP_TITLE_N_GAMES_SAME_TIME",
                                         {VipInterstitialFeatures::FeatureUnlimitedAccessToPlaylists,
                                                 VipInterstitialFeatures::FeatureNo3rdPartyAds,
                                                 VipInterstitialFeatures::FeatureSpecialXPNote,
                                                 VipInterstitialFeatures::FeatureUpTo300games,
                                                 VipInterstitialFeatures::FeatureExclusiveParties,
                                                 VipInterstitialFeatures::FeatureLongerMusicClips}) {}

}  // namespace qx
