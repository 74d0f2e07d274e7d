/*
 * Sets up the shared non-purchase VIP layout with its own clip, title and perks, adding no
 * behaviour.
 */
#include "shop/vip/NoAdsVipInterstitial.h"

#include "shop/vip/VipInterstitialFeatures.h"

namespace qx {

// FeatureNo3rdPartyAds is absent from the list because the title already announces it; adding it
// would say it twice.
NoAdsVipInterstitial::NoAdsVipInterstitial(InterstitialPtr interstitial)
    : AbstractNotPurchaseVipInterstitial(std::move(interstitial), LINKAGE_NAME, "VIP_TITLE_NO_ADS",
                                         {VipInterstitialFeatures::FeatureUnlimitedAccessToPlaylists,
                                                 VipInterstitialFeatures::FeatureSpecialXPNote,
                                                 VipInterstitialFeatures::FeatureUpTo300games,
                                                 VipInterstitialFeatures::FeatureExclusiveParties,
                                                 VipInterstitialFeatures::FeatureLongerMusicClips}) {}

}  // namespace qx
