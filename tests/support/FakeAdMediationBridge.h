/*
 * Stands in for an ad SDK: the bridge makes the ads, and they write their loads and shows into the
 * bridge's one list, so a test can check the order across ads. Each ad holds a plain reference to
 * its bridge, so the bridge must outlive any ad still in use. load() reads the scripted outcome
 * from the bridge and either leaves the report to the test or schedules it on the current loop,
 * which must then be advanced for the report to arrive. Reports change an ad's ready flag and
 * dispatch its signals.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/native/IAdMediationBridge.h"
#include "platform/Loop.h"

namespace qx::test {

// An ad-mediation SDK scripted by the test: whether it is supported, its set-up (reported at
// once or by initialize()), the ad objects it makes (kept for the test to report on), their
// fill, and loads that report on the virtual clock after reportDelay ms when loadOutcome is
// "filled" or "failed" ("pending": the test reports). Calls are recorded as text in `calls`.
class FakeAdMediationBridge : public IAdMediationBridge {
public:
    // Only load, refresh, show and remove reach the recorded calls; keywords, auto refresh and
    // position are kept as fields for the test to read.
    class FakeBanner : public Banner {
    public:
        ~FakeBanner() override;
        explicit FakeBanner(FakeAdMediationBridge& owner) : _owner(owner) {}
        std::string keywords;
        bool autoRefresh = false;
        double positionY = 0;
        void setKeywords(const std::string& k) override { keywords = k; }
        void setAutoRefresh(bool on) override { autoRefresh = on; }
        void load() override { _owner.record("banner.load"); }
        void refresh() override { _owner.record("banner.refresh"); }
        void show() override { _owner.record("banner.show"); }
        void remove() override { _owner.record("banner.remove"); }
        // Differs from the starting 0, so a test can tell that the banner was moved.
        void moveToDefaultPosition() override { positionY = 1000; }
        void setY(double v) override { positionY = v; }
        double y() const override { return positionY; }

    private:
        FakeAdMediationBridge& _owner;
    };

    // show() leaves ready as it is, so an interstitial stays ready from reportLoaded() until
    // reportClosed(). Both set the flag before they dispatch, so a listener that asks isReady()
    // gets the new answer.
    class FakeInterstitial : public Interstitial {
    public:
        ~FakeInterstitial() override;
        FakeInterstitial(FakeAdMediationBridge& owner, std::string zone) : zoneId(std::move(zone)), _owner(owner) {}
        std::string zoneId;
        std::string keywords;
        bool ready = false;
        bool disposed = false;
        Value adData = Value::object();
        void setKeywords(const std::string& k) override { keywords = k; }
        void load() override;
        bool isReady() override { return ready; }
        void show() override { _owner.record("interstitial.show " + zoneId); }
        void dispose() override { disposed = true; }
        Value data() override { return adData; }
        // The network's reports.
        void reportLoaded() { ready = true; loaded.dispatch(); }
        // Leaves ready alone, so an ad filled by an earlier load still counts as ready.
        void reportLoadFailed() { loadFailed.dispatch(); }
        void reportClosed() { ready = false; closed.dispatch(); }

    private:
        FakeAdMediationBridge& _owner;
        Timer _report;
    };

    // Stops being ready as soon as it appears, not when it closes as an interstitial does, so
    // after reportAppeared() it takes another reportLoaded() to make it ready.
    class FakeRewardedVideo : public RewardedVideo {
    public:
        ~FakeRewardedVideo() override;
        explicit FakeRewardedVideo(FakeAdMediationBridge& owner) : _owner(owner) {}
        bool ready = false;
        Value adData = Value::object();
        int loads = 0;
        bool isReady() override { return ready; }
        Value data() override { return adData; }
        void load() override;
        void show() override { _owner.record("video.show"); }
        void reportLoaded() { ready = true; loaded.dispatch(); }
        void reportLoadFailed(const std::string& error) { ready = false; loadFailed.dispatch(error); }
        void reportAppeared() { ready = false; appeared.dispatch(); }
        void reportDisappeared() { disappeared.dispatch(); }
        void reportCompleted() { completed.dispatch(); }

    private:
        FakeAdMediationBridge& _owner;
        Timer _report;
    };

    class FakeOfferWall : public OfferWall {
    public:
        ~FakeOfferWall() override;
        explicit FakeOfferWall(FakeAdMediationBridge& owner) : _owner(owner) {}
        std::vector<std::string> userIds;
        bool ready = false;
        int loads = 0;
        void setUserId(const std::string& id) override { userIds.push_back(id); }
        void load() override;
        bool isReady() override { return ready; }
        void show() override { _owner.record("offerwall.show"); }

    private:
        FakeAdMediationBridge& _owner;
        Timer _report;
    };

    ~FakeAdMediationBridge() override;

    bool supported = true;
    // The set-up reports its initialisation at once unless false (then initialize() does).
    bool initializeAtOnce = true;
    // Read when load() is called, so a later change does not touch a report already scheduled. Any
    // text but "pending" and "filled" makes the load fail.
    std::string loadOutcome = "pending";
    TimeMs reportDelay = 10;
    // Whether rewarded videos can be made.
    bool makesVideos = true;
    // When false, createInterstitial() still records the call but returns null and adds nothing to
    // interstitials.
    bool makesInterstitials = true;

    std::vector<std::string> calls;
    std::vector<Setup> setups;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewardedVideo>> videos;
    std::shared_ptr<FakeOfferWall> wall;

    void record(std::string call) { calls.push_back(std::move(call)); }
    // The SDK reports that it is initialised.
    void initialize() {
        // Taken out of the member before it runs, so a second initialize() does nothing, and a
        // callback that calls setup() again does not have its new callback wiped afterwards.
        auto pending = std::move(_onInitialized);
        _onInitialized = nullptr;
        if (pending) pending();
    }

    bool isSupported() override { return supported; }
    void setup(const Setup& s, std::function<void()> onInitialized) override {
        setups.push_back(s);
        record("setup " + s.interstitialZoneId);
        // Stored before the check below because initialize() takes it from the member. With
        // initializeAtOnce the callback thus runs inside setup(); otherwise it waits, and a
        // further setup() replaces it.
        _onInitialized = std::move(onInitialized);
        if (initializeAtOnce) initialize();
    }
    void grantConsent() override { record("grantConsent"); }
    void revokeConsent() override { record("revokeConsent"); }
    std::shared_ptr<Banner> createBanner(const std::string& adUnitId, int sizeCode) override {
        // Unit "a" with size code 2 is recorded as "createBanner a 2".
        record("createBanner " + adUnitId + " " + std::to_string(sizeCode));
        banners.push_back(std::make_shared<FakeBanner>(*this));
        return banners.back();
    }
    std::shared_ptr<Interstitial> createInterstitial(const std::string& zoneId) override {
        record("createInterstitial " + zoneId);
        if (!makesInterstitials) return nullptr;
        interstitials.push_back(std::make_shared<FakeInterstitial>(*this, zoneId));
        return interstitials.back();
    }
    std::shared_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) override {
        record("createRewardedVideo " + adUnitId);
        if (!makesVideos) return nullptr;
        videos.push_back(std::make_shared<FakeRewardedVideo>(*this));
        return videos.back();
    }
    std::shared_ptr<OfferWall> offerWall() override {
        // One wall per bridge, made on first request, so its load count and user ids add up over
        // all callers.
        if (!wall) wall = std::make_shared<FakeOfferWall>(*this);
        return wall;
    }

private:
    std::function<void()> _onInitialized;
};

inline void FakeAdMediationBridge::FakeInterstitial::load() {
    _owner.record("interstitial.load " + zoneId);
    if (_owner.loadOutcome == "pending") return;
    const bool filled = _owner.loadOutcome == "filled";
    // With "filled" and a delay of 10, a load at 100 ms reports at 110 ms. Until then ready keeps
    // its old value.
    _report = Loop::current().setTimeout(_owner.reportDelay, [this, filled] { filled ? reportLoaded() : reportLoadFailed(); });
}

inline void FakeAdMediationBridge::FakeRewardedVideo::load() {
    ++loads;
    _owner.record("video.load");
    if (_owner.loadOutcome == "pending") return;
    const bool filled = _owner.loadOutcome == "filled";
    // A failure also clears ready here, and hands "no fill" to the loadFailed listeners.
    _report = Loop::current().setTimeout(_owner.reportDelay, [this, filled] { filled ? reportLoaded() : reportLoadFailed("no fill"); });
}

inline void FakeAdMediationBridge::FakeOfferWall::load() {
    ++loads;
    _owner.record("offerwall.load");
    if (_owner.loadOutcome == "pending") return;
    const bool filled = _owner.loadOutcome == "filled";
    _report = Loop::current().setTimeout(_owner.reportDelay, [this, filled] {
        if (!filled) return didFailToLoad.dispatch();
        // On a first load a didLoad listener still sees isReady() false, as ready is set just
        // before didBecomeReady. A failed load returns earlier and leaves ready as it was.
        didLoad.dispatch();
        ready = true;
        didBecomeReady.dispatch();
    });
}

}  // namespace qx::test
