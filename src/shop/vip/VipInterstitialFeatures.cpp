/*
 * Defines the perk constants, pairing one shared icon clip with a different text key for each.
 * Static initialisers in other source files must not count on them being ready, unless FeatureVO
 * is constant-initialised.
 */
#include "shop/vip/VipInterstitialFeatures.h"

namespace qx {

const FeatureVO VipInterstitialFeatures::FeatureNo3rdPartyAds{ICON, "VIP_PERK_NO_ADS"};
const FeatureVO VipInterstitialFeatures::FeatureSpecialXPNote{ICON, "VIP_PERK_XP_NOTE"};
const FeatureVO VipInterstitialFeatures::FeatureUpTo300games{ICON, "VIP_PERK_UP_TO_300_GAMES"};
const FeatureVO VipInterstitialFeatures::FeatureExclusiveParties{ICON, "VIP_PERK_EXCLUSIVE_PARTIES"};
const FeatureVO VipInterstitialFeatures::FeatureLongerMusicClips{ICON, "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"};
const FeatureVO VipInterstitialFeatures::FeatureUnlimitedAccessToPlaylists{ICON, "VIP_PERK_ENTIRE_PLAYLISTS_CATALOG"};

}  // namespace qx
