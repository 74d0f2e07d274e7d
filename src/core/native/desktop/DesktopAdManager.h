#pragma once

#include "core/native/IAdManager.h"

namespace qx {

// No ad side: no ad may load and every operation has no effect.
class DesktopAdManager final : public IAdManager {
public:
    // Does nothing.
    void updateInterstitialAdId(const Value&) override {}
    // Does nothing.
    void setupUserInfo() override {}
    // Does nothing.
    void grantConsent() override {}
    // No ads load here.
    bool getAdShouldLoad(bool = true) override { return false; }
    // Does nothing.
    void showBanner() override {}
    // Does nothing.
    void hideBanner() override {}
    // Fails at once: no offer wall here.
    FuturePtr loadOfferWall() override { return Future::failed(Value(std::string(OFFER_WALL_NOT_SUPPORTED))); }
    bool isOfferwallReady() const override { return false; }
    // Does nothing.
    void showOfferWall() override {}
};

}  // namespace qx
