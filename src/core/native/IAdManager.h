#pragma once

#include "core/value/Value.h"

namespace qx {

// Banner, interstitial and offer-wall ads and ad consent (the rest belongs to the ads feature).
class IAdManager {
public:
    virtual ~IAdManager() = default;

    // Passes the interstitial zone ids to the ad side.
    virtual void updateInterstitialAdId(const Value& zoneIds) = 0;
    // Passes the player's id, playlist count and the app version to the ad side.
    virtual void setupUserInfo() = 0;
    // Tells the ad side that the player consented to personalised ads.
    virtual void grantConsent() = 0;
};

}  // namespace qx
