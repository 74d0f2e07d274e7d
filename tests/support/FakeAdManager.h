#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/IAdManager.h"

namespace qx::test {

// An ad service that records what it was told.
class FakeAdManager : public IAdManager {
public:
    ~FakeAdManager() override;
    Value zoneIds;
    int userInfoCount = 0;
    bool consent = false;
    // What getAdShouldLoad answers, and the check flags it was asked with.
    bool adShouldLoad = true;
    std::vector<bool> adShouldLoadChecks;
    // "showBanner" and "hideBanner", in order.
    std::vector<std::string> bannerCalls;
    int interstitialLoads = 0;

    void updateInterstitialAdId(const Value& ids) override { zoneIds = ids; }
    void setupUserInfo() override { ++userInfoCount; }
    void grantConsent() override { consent = true; }
    // How often the consent was revoked.
    int revokes = 0;
    void revokeConsent() override {
        consent = false;
        ++revokes;
    }
    bool getAdShouldLoad(bool checkForAdCrash = true) override {
        adShouldLoadChecks.push_back(checkForAdCrash);
        return adShouldLoad;
    }
    void showBanner() override { bannerCalls.push_back("showBanner"); }
    void hideBanner() override { bannerCalls.push_back("hideBanner"); }
    void loadInterstitials() override { ++interstitialLoads; }
    int forcedInterstitialLoads = 0;
    void forceLoadInterstitials() override { ++forcedInterstitialLoads; }
    // The ad networks report that they are started.
    void initialize() { markInitialized(); }
    // Each show is kept for the test to settle.
    int interstitialShows = 0;
    std::shared_ptr<TriggerFuture> interstitialShow;
    FuturePtr showInterstitial() override {
        ++interstitialShows;
        interstitialShow = std::make_shared<TriggerFuture>();
        return interstitialShow;
    }

    // The offer wall: each load is kept for the test to settle (offerWallLoad), or settles at
    // once as offerWallOutcome says ("success" makes it ready, "failure"); shows are counted.
    std::string offerWallOutcome = "pending";
    int offerWallLoads = 0;
    int offerWallShows = 0;
    bool offerWallReady = false;
    std::shared_ptr<TriggerFuture> offerWallLoad;
    FuturePtr loadOfferWall() override {
        ++offerWallLoads;
        offerWallLoad = std::make_shared<TriggerFuture>();
        if (offerWallOutcome == "success") {
            offerWallReady = true;
            offerWallLoad->complete();
        }
        if (offerWallOutcome == "failure") offerWallLoad->fail(Value(std::string("OFFER_WALL_FAILED")));
        return offerWallLoad;
    }
    bool isOfferwallReady() const override { return offerWallReady; }
    void showOfferWall() override { ++offerWallShows; }
    // What isInterstitialReady answers.
    bool interstitialReady = false;
    bool isInterstitialReady() override { return interstitialReady; }
    // What getZoneIdFromConfig answers: the config's Android phone id, else the default (the
    // party one when asked); each call is recorded as "<id or ->/<party|regular>".
    std::string defaultZoneId = "defaultZone";
    std::string defaultPartyZoneId = "defaultPartyZone";
    std::vector<std::string> zoneIdRequests;
    std::string getZoneIdFromConfig(const InterstitialZoneIdsConfig& config, bool defaultToParty) override {
        const auto& id = config.androidPhoneZoneId();
        zoneIdRequests.push_back(id.value_or("-") + "/" + (defaultToParty ? "party" : "regular"));
        return id ? *id : defaultToParty ? defaultPartyZoneId : defaultZoneId;
    }
};

}  // namespace qx::test
