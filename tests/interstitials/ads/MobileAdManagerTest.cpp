/*
 * Runs the MobileAdManager against a scripted ad bridge, fake storage and a loop whose clock moves
 * only when told. A load passes the crash guard, consent and VIP checks before it reaches the
 * bridge; the test then reports loaded, failed or closed on the bridge's unit, and the manager
 * turns that into futures, tracked steps and the loading marker. Some state belongs to the process
 * and not to the manager, so the fixture resets it around each test. Units stay in the bridge's
 * list after disposal, which makes its size a count of the units ever made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/AdEvent.h"
#include "interstitials/ads/AdsFixture.h"
#include "interstitials/ads/MPInterstitial.h"
#include "app/experiments/ExperimentManager.h"
#include "app/experiments/ExperimentUtil.h"
#include "server/SessionController.h"
#include "ui/navigation/ScreenManagerFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class MobileAdManagerTest : public test::AdsFixture {
protected:
    // Matches the prefix at the start of the call text, since rfind with position 0 cannot match
    // further in.
    Strings bridgeCalls(const std::string& prefix) const {
        Strings out;
        for (const auto& c : bridge->calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Keeps only the entries with the crash guard's error id, so other client logs do not disturb
    // the counts.
    std::vector<test::RecordingClientLogSink::Entry> crashLogs() const {
        std::vector<test::RecordingClientLogSink::Entry> out;
        for (const auto& e : clientLogs.entries)
            if (e.errorId == ErrorType::DEBUG_CRASH_ADS_DISABLED.id()) out.push_back(e);
        return out;
    }
};

// The marker is written when a load starts and removed when it ends, so one found later is taken
// as a crash during the load. While it is younger than SECONDS_TILL_RESET, Android ads stay off.
TEST_F(MobileAdManagerTest, TheCrashGuardKeepsAndroidAdsOffForTwoDaysAfterAMarkerIsLeft) {
    {
        // iOS never writes the marker and passes once the consent gate does.
        DeviceProfileScope ios(std::string("iphone"));
        auto ads = makeManager();
        ads->setAdIsLoading(true);
        EXPECT_FALSE(fakes.storage->exists(MobileAdManager::AD_LOADING_KEY));
        EXPECT_TRUE(ads->getAdShouldLoad());
    }
    // Drops what the manager remembers for the process, so the next one meets the marker as a
    // newly started app would.
    MobileAdManager::resetProcessState();
    fakes.storage->storeText(MobileAdManager::AD_LOADING_KEY, "TRUE");
    // One hour, well inside the 48 hours.
    fakes.storage->age = 3600;
    auto ads = makeManager();
    EXPECT_FALSE(ads->getAdShouldLoad());
    ads->loadInterstitials();
    EXPECT_TRUE(bridgeCalls("interstitial.load").empty());
    EXPECT_FALSE(ads->getAdShouldLoad());
    // Client logs are collected after the loop has run, so it is flushed before counting.
    loop().flush();
    const auto logs = crashLogs();
    // Two direct checks and one load were refused, but the crash is logged once.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "Assuming app crashed, disabling ads, seconds ago: 3600");

    // The first checked call once the marker is 48 hours old removes it and ads load again.
    fakes.storage->age = MobileAdManager::SECONDS_TILL_RESET;
    EXPECT_TRUE(ads->getAdShouldLoad());
    EXPECT_FALSE(fakes.storage->exists(MobileAdManager::AD_LOADING_KEY));
    ads->loadInterstitials();
    EXPECT_EQ(bridgeCalls("interstitial.load"), (Strings{"interstitial.load regular"}));
    // The new load has no result yet, so its own marker is in place again.
    EXPECT_TRUE(fakes.storage->exists(MobileAdManager::AD_LOADING_KEY));
    EXPECT_EQ(crashLogs().size(), 1u);
}

// With the location unknown, being outside the EU does not help: only the given consent lets ads
// through, on both platforms.
TEST_F(MobileAdManagerTest, WithoutConsentAnUnknownLocationRefusesAdsEverywhere) {
    consent.location.reset();
    for (const bool inEU : {true, false}) {
        consent.inEU = inEU;
        for (const char* device : {"android", "iphone"}) {
            DeviceProfileScope scope{std::string(device)};
            auto ads = makeManager();
            EXPECT_FALSE(ads->getAdShouldLoad()) << device << " in EU " << inEU;
            // Passing false does not lift the refusal either.
            EXPECT_FALSE(ads->getAdShouldLoad(false)) << device;
        }
    }
    consent.accepted.insert("GDPRAds");
    // The location is still unknown here, so the consent alone changes the answer.
    EXPECT_TRUE(makeManager()->getAdShouldLoad());
}

TEST_F(MobileAdManagerTest, TheInitialisedSdkAndZoneIdsFollowTheServerConfiguration) {
    // Holds back the SDK's ready report until initialize() is called, which opens a gap in which a
    // load can be asked for too early.
    bridge->initializeAtOnce = false;
    auto ads = makeManager();
    ASSERT_EQ(bridge->setups.size(), 1u);
    EXPECT_EQ(bridge->setups[0].interstitialZoneId, "regular");
    EXPECT_EQ(bridge->setups[0].oguryApiKey, "123456");
    // Loads wait for the SDK.
    ads->loadInterstitials();
    EXPECT_TRUE(bridgeCalls("interstitial.load").empty());
    bridge->initialize();
    // The early request was not lost: exactly one load goes out once the SDK is ready.
    EXPECT_EQ(bridgeCalls("interstitial.load"), (Strings{"interstitial.load regular"}));

    ads->updateInterstitialAdId(Value::object({{"ios", Value::object({{"phone", Value("ios-zone")}})}}));
    // Only an iOS zone was sent, so the Android phone keeps its built-in ids.
    EXPECT_EQ(ads->interstitialAdId(), "regular");
    EXPECT_EQ(ads->partyInterstitialAdId(), "party");
    ads->updateInterstitialAdId(Value::object({{"android", Value::object({{"phone", Value("server-zone")}})}}));
    // One server zone for this device replaces both the regular and the party id.
    EXPECT_EQ(ads->interstitialAdId(), "server-zone");
    EXPECT_EQ(ads->partyInterstitialAdId(), "server-zone");
    // An empty configuration leads back to the built-in ids, not to the "server-zone" applied just
    // before.
    EXPECT_EQ(ads->getZoneIdFromConfig(InterstitialZoneIdsConfig(), true), "party");
    EXPECT_EQ(ads->getZoneIdFromConfig(InterstitialZoneIdsConfig(), false), "regular");
}

// Follows one ad from load to close. Each step is tracked both as an event of its own and as a
// promoAction record, in the same order.
TEST_F(MobileAdManagerTest, InterstitialStepsAreTrackedAndAShowWithoutAdFailsAfterATenthOfASecond) {
    auto ads = makeManager();
    std::vector<bool> results;
    ads->onInterstitialLoadResult().add([&](bool ok) { results.push_back(ok); });

    auto none = ads->showInterstitial();
    // A show without an ad fails on a timer and not at once: after 99 ms the future is still open,
    // and the 100th ms fails it.
    loop().advance(99);
    EXPECT_FALSE(none->isComplete());
    loop().advance(1);
    EXPECT_TRUE(none->isFailure());

    ads->loadInterstitials();
    ads->loadInterstitials();  // the same zone is loading: nothing more
    ASSERT_EQ(bridge->interstitials.size(), 1u);
    bridge->interstitials[0]->reportLoaded();
    EXPECT_TRUE(ads->isInterstitialReady());
    auto shown = ads->showInterstitial();
    // The show's future waits for the close; the click in between does not complete it.
    EXPECT_FALSE(shown->isComplete());
    bridge->interstitials[0]->clicked.dispatch();
    bridge->interstitials[0]->reportClosed();
    EXPECT_TRUE(shown->isSuccess());
    // One result for two load calls, as the second joined the load already running. The failed
    // show adds none.
    EXPECT_EQ(results, (std::vector<bool>{true}));

    const Strings lifecycle{"adWillLoad", "adLoadSuccess", "adWillShow", "adWasClicked", "adWasClosed"};
    EXPECT_EQ(steps(lifecycle), lifecycle);
    Strings promo;
    for (const Value& r : records("promoAction"))
        if (r["promoType"].text() == "interstitial_ad") promo.push_back(r["promoInteraction"].text());
    EXPECT_EQ(promo, lifecycle);
    const auto loads = records("adLoadSuccess");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["zone"].text(), "regular");
    // The index numbers the loads from 1.
    EXPECT_EQ(loads[0]["index"].toInt(), 1);
    EXPECT_EQ(loads[0]["provider"].text(), "mopub");
    EXPECT_EQ(loads[0]["device"].text(), "android");
}

// The manager holds one unit here, so loading the party zone disposes the regular one. A failed
// load leaves no unit, and the next request for the same zone makes a new one instead of being
// taken as already loading.
TEST_F(MobileAdManagerTest, ALoadOfAnotherZoneReplacesTheHeldAdAndAFailureEmptiesTheUnit) {
    // Lets warnings through to the console, where the text is looked for below.
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    auto ads = makeManager();
    ads->loadInterstitials();
    ads->loadPartyInterstitials();
    ASSERT_EQ(bridge->interstitials.size(), 2u);
    EXPECT_TRUE(bridge->interstitials[0]->disposed);
    bool warned = false;
    for (const auto& line : console) warned = warned || line.find("loading a new interstitial over an existing one") != std::string::npos;
    EXPECT_TRUE(warned);
    bridge->interstitials[1]->reportLoadFailed();
    EXPECT_FALSE(ads->isInterstitialReady());
    // A failure ends the load as well, so it clears the marker; otherwise the next start would
    // count it as a crash.
    EXPECT_FALSE(fakes.storage->exists(MobileAdManager::AD_LOADING_KEY));
    ads->loadPartyInterstitials();
    EXPECT_EQ(bridge->interstitials.size(), 3u);
    const auto second = records("adWillLoad");
    ASSERT_EQ(second.size(), 3u);
    // The index runs on across zones and failures: regular 1, party 2, party again 3.
    EXPECT_EQ(second[2]["index"].toInt(), 3);
}

// The VIP check sits in the normal load only; the forced one goes past it to the same regular
// zone.
TEST_F(MobileAdManagerTest, AVipPlayerLoadsNothingUnlessForced) {
    host.currentUserVip = true;
    auto ads = makeManager();
    ads->loadInterstitials();
    EXPECT_TRUE(bridge->interstitials.empty());
    ads->forceLoadInterstitials();
    EXPECT_EQ(bridgeCalls("interstitial.load"), (Strings{"interstitial.load regular"}));
}

// For a "presage" ad the close does not complete the show. The manager notes the ad under the
// device's advertising id and starts a second load, whose show settles the future the caller
// already holds.
TEST_F(MobileAdManagerTest, APresageAdOnAndroidIsFollowedByASecondAdInTheSameFuture) {
    // This id is the key of the stored record, so it must be set before the ad is shown.
    fakes.deviceIDProvider->idfa = "IDFA-1";
    auto ads = makeManager();
    ads->loadInterstitials();
    auto& first = bridge->interstitials.at(0);
    // The network name has to be on the unit before it reports, because it decides what happens at
    // the close.
    first->adData = Value::object({{"network", Value("presage")}});
    first->reportLoaded();
    auto result = ads->showInterstitial();
    first->reportClosed();
    // The second try runs from the loop, so without the flush no second unit would exist yet.
    loop().flush();
    EXPECT_FALSE(result->isComplete());
    const Value record = fakes.storage->loadObject(MobileAdManager::DID_SEE_EULA_FILE);
    EXPECT_TRUE(record["IDFA-1"]["didSeeEULA"].toBool());

    // The second try loads a new ad and binds its show into the same future.
    ASSERT_EQ(bridge->interstitials.size(), 2u);
    bridge->interstitials[1]->reportLoaded();
    EXPECT_FALSE(result->isComplete());
    bridge->interstitials[1]->reportClosed();
    EXPECT_TRUE(result->isSuccess());

    // The record suppresses it now.
    ads->loadInterstitials();
    // Same network again, but "IDFA-1" is now on record, so the close completes the future and no
    // further ad follows.
    bridge->interstitials.back()->adData = Value::object({{"network", Value("presage")}});
    bridge->interstitials.back()->reportLoaded();
    auto again = ads->showInterstitial();
    bridge->interstitials.back()->reportClosed();
    EXPECT_TRUE(again->isSuccess());
}

// Here the second unit never reports, so the time limit has to close the caller's future.
TEST_F(MobileAdManagerTest, TheSecondTryFailsAfterSevenSecondsWithoutALoadResult) {
    auto ads = makeManager();
    ads->loadInterstitials();
    bridge->interstitials.at(0)->adData = Value::object({{"network", Value("presage")}});
    bridge->interstitials.at(0)->reportLoaded();
    auto result = ads->showInterstitial();
    bridge->interstitials.at(0)->reportClosed();
    loop().flush();
    // The limit counts from the start of the second try: open at 6999 ms, failed at 7000 ms.
    loop().advance(6999);
    EXPECT_FALSE(result->isComplete());
    loop().advance(1);
    EXPECT_TRUE(result->isFailure());
    Strings tries;
    for (const Value& r : records("promoAction"))
        if (r["promoName"].text() == "presage_second_try") tries.push_back(r["promoInteraction"].text());
    // The three steps of the try in order, the last one naming the timeout as the reason.
    EXPECT_EQ(tries, (Strings{"EULA", "loading", "fail_timeout"}));
}

// The experiment adds a second, staggered unit beside the regular one. Shows take turns starting
// with the staggered unit, and the turn moves on even when a show fails.
TEST_F(MobileAdManagerTest, WithBothUnitsReadyShowsAlternateStaggeredFirstAndAFailedShowCounts) {
    ExperimentManager::instance().init();
    ExperimentManager::instance().processFullExperimentsData(Value::object(
        {{"exp1", Value::object({{"variationId", Value("max")}, {"featureValue", Value("max")}, {"featureTarget", Value("feature/max-ads")}})}}));
    ASSERT_TRUE(ExperimentUtil::hasMaxAdsExperimentEnabled());
    auto ads = makeManager();
    ads->updateInterstitialAdId(Value::object({{"android", Value::object({{"phone", Value("staggered")}})}}));
    // With the experiment on, the server's zone goes to the staggered unit and the regular id
    // stays as built in, unlike in the test without it.
    EXPECT_EQ(ads->staggeredInterstitialAdId(), "staggered");
    EXPECT_EQ(ads->interstitialAdId(), "regular");

    // Each round loads, reports every waiting unit as ready, shows once and closes what was shown.
    // The zone is read from the text after "interstitial.show ". Closing matters, since the future
    // succeeds only then.
    auto shows = [&](int count) {
        Strings zones;
        for (int i = 0; i < count; ++i) {
            ads->loadInterstitials();
            for (auto& unit : bridge->interstitials)
                if (!unit->disposed && !unit->ready) unit->reportLoaded();
            const std::size_t before = bridgeCalls("interstitial.show").size();
            auto shown = ads->showInterstitial();
            const auto calls = bridgeCalls("interstitial.show");
            // No new bridge call means nothing was shown; the round adds no zone, and the shorter
            // list fails the comparison.
            if (calls.size() == before) continue;
            zones.push_back(calls.back().substr(std::string("interstitial.show ").size()));
            // Used units remain in the list, so the zone alone is not enough and disposed ones are
            // skipped.
            for (auto& unit : bridge->interstitials)
                if (unit->zoneId == zones.back() && !unit->disposed) unit->reportClosed();
            EXPECT_TRUE(shown->isSuccess());
        }
        return zones;
    };
    EXPECT_EQ(shows(4), (Strings{"staggered", "regular", "staggered", "regular"}));
    // A show with nothing ready fails after 100 ms and still counts: the turn moves on.
    bridge->makesInterstitials = false;
    // Both units are made unready and the bridge makes no new ones, so this show has nothing to
    // fall back on.
    for (auto& unit : bridge->interstitials) unit->ready = false;
    auto none = ads->showInterstitial();
    loop().advance(MobileAdManager::NOT_READY_FAIL_MS);
    EXPECT_TRUE(none->isFailure());
    bridge->makesInterstitials = true;
    // After four shows the staggered unit was next, but the failed show used up that turn, so the
    // regular one comes first.
    EXPECT_EQ(shows(2), (Strings{"regular", "staggered"}));
}

// Follows the banner from its first show by the screen manager through repeated failures to a
// successful load.
TEST_F(MobileAdManagerTest, BannerReloadsBackOffAndTheFirstShowTracksOnlyTheOpportunity) {
    test::NavigationTestScreens names;
    SessionController::instance().processedUserData = true;
    auto ads = makeManager();
    // The screen manager reaches the ad manager through the registry, so it has to be there before
    // the screen changes.
    registry->setAdManager(ads);
    // The screen manager shows the banner as its rule starts to hold.
    manager->setCurrentScreen(std::make_shared<test::TestHomeScreen>());
    ASSERT_TRUE(manager->shouldDisplayBanner());
    ASSERT_EQ(bridge->banners.size(), 1u);
    auto& banner = *bridge->banners[0];
    EXPECT_TRUE(banner.autoRefresh);
    Strings promos;
    for (const Value& r : records("promoDisplay")) promos.push_back(r["promoType"].text());
    EXPECT_EQ(promos, (Strings{"banner_opportunity"}));

    // Three failures: the reloads come 1 ms, then 172,800 ms after each failure.
    std::vector<TimeMs> reloadDelays;
    // Each round reports a failure and steps the clock by 1 ms until a refresh is called. The
    // bound of 200000 ms lies above the longest expected delay and ends the wait if no reload
    // comes.
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = bridgeCalls("banner.refresh").size();
        banner.loadFailed.dispatch();
        const TimeMs failedAt = loop().now();
        while (bridgeCalls("banner.refresh").size() == before && loop().now() - failedAt < 200000) loop().advance(1);
        reloadDelays.push_back(loop().now() - failedAt);
    }
    // Only the first failure gets the short delay; the long one then repeats without growing.
    EXPECT_EQ(reloadDelays, (std::vector<TimeMs>{1, 172800, 172800}));
    banner.loaded.dispatch();
    // A successful load puts the delay back to its short value, so the next failure would be
    // retried quickly again.
    EXPECT_EQ(MobileAdManager::bannerRetryDelay(), MobileAdManager::DELAY_SHORT_TIME);
    EXPECT_FALSE(fakes.storage->exists(MobileAdManager::AD_LOADING_KEY));
    // Takes the manager out of the registry again, so nothing reaches it through there after the
    // test.
    registry->setAdManager(nullptr);
}

}  // namespace
}  // namespace qx
