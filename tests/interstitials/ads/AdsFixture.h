#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interstitials/ads/MobileAdManager.h"
#include "interstitials/ads/TJOfferWall.h"
#include "platform/DeviceProfile.h"
#include "support/FakeAdMediationBridge.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeGameHost.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// The ad services' world: an Android phone by default, a scripted ad SDK, a player outside the
// EU whose location is known, and the tracking records.
class AdsFixture : public WelcomeFixture {
protected:
    AdsFixture() {
        MobileAdManager::resetProcessState();
        TJOfferWall::resetInstance();
        consent.location = "CA";
        consent.inEU = false;
        Logger::setClientLogSink(&clientLogs);
        // The crash marker's age is scripted in the fake storage.
        registry = NativeServiceRegistry::create(fakes.services());
    }
    ~AdsFixture() override {
        TJOfferWall::resetInstance();
        MobileAdManager::resetProcessState();
    }

    static MobileAdManager::Ids ids() {
        MobileAdManager::Ids out;
        out.inmobiAppId = "inmobi";
        out.bannerAdId = "banner";
        out.interstitialAdId = "regular";
        out.partyInterstitialAdId = "party";
        out.tapjoySdkKey = "tapjoy-key";
        out.oguryApiKey = "123456";
        return out;
    }
    std::shared_ptr<MobileAdManager> makeManager() {
        auto ads = std::make_shared<MobileAdManager>(bridge, ids());
        ads->init();
        return ads;
    }
    // The names of the tracked events of those names, in order.
    std::vector<std::string> steps(const std::vector<std::string>& names) {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            for (const auto& n : names)
                if (n == name) out.push_back(name);
        }
        return out;
    }

    DeviceProfileScope profile{std::string("android")};
    FakeDeviceConsentManager consent;
    FakeGameHost host;
    std::shared_ptr<FakeAdMediationBridge> bridge = std::make_shared<FakeAdMediationBridge>();
};

}  // namespace qx::test
