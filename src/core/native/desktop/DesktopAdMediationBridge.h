#pragma once

#include "core/native/IAdMediationBridge.h"

namespace qx {

// No ad SDK runs on the desktop: not supported, no set-up report, no ad object, no fill.
class DesktopAdMediationBridge final : public IAdMediationBridge {
public:
    bool isSupported() override { return false; }
    void setup(const Setup&, std::function<void()>) override {}
    void grantConsent() override {}
    void revokeConsent() override {}
    std::shared_ptr<Banner> createBanner(const std::string&, int) override { return nullptr; }
    std::shared_ptr<Interstitial> createInterstitial(const std::string&) override { return nullptr; }
    std::shared_ptr<RewardedVideo> createRewardedVideo(const std::string&) override { return nullptr; }
    std::shared_ptr<OfferWall> offerWall() override { return nullptr; }
};

}  // namespace qx
