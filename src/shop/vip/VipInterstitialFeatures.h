#pragma once

#include "shop/vip/FeatureVO.h"

namespace qx {

// The six VIP perks of the interstitials, each with the icon clip ICON.
class VipInterstitialFeatures {
public:
    static constexpr const char* ICON = "TintImageVipNoAds";
    VipInterstitialFeatures() = delete;

    static const FeatureVO FeatureNo3rdPartyAds;
    static const FeatureVO FeatureSpecialXPNote;
    static const FeatureVO FeatureUpTo300games;
    static const FeatureVO FeatureExclusiveParties;
    static const FeatureVO FeatureLongerMusicClips;
    static const FeatureVO FeatureUnlimitedAccessToPlaylists;
};

}  // namespace qx
