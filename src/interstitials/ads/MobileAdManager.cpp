/*
 * Drives ads through the mediation bridge: one banner, up to two interstitial units (regular and
 * staggered), the offer wall and consent calls. init() hands the ids to the bridge; banner and
 * interstitial requests made before setup finishes wait on initializedFuture and then run again
 * from the top, so their checks see the state of that later moment. Banner loads leave a stored
 * marker on Android, and getAdShouldLoad reads it to keep ads off after a suspected crash.
 * Callbacks are tied to _lifetime or test a guard taken from it, because the bridge and the
 * futures can outlive the manager.
 */
#include "interstitials/ads/MobileAdManager.h"

#include <algorithm>

#include "app/AppEntrySteps.h"
#include "app/config/GameConfig.h"
#include "app/experiments/ExperimentManager.h"
#include "app/experiments/ExperimentUtil.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/AdEvent.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceIdProvider.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/ads/MPInterstitial.h"
#include "interstitials/ads/TJOfferWall.h"
#include "interstitials/ads/VideoRewardManager.h"
#include "interstitials/ads/VideoRewardService.h"
#include "platform/InstanceResets.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The crash guard and the banner retry are shared by the whole process.
bool LOAD_ADS = true;
// False until getAdShouldLoad has looked at the stored marker once in this process; it also limits
// the crash report to that first look.
bool DID_CHECK_SHOULD_LOAD = false;
// Outlives a single manager, so a new one carries on with the delay the last banner result left
// behind.
TimeMs DELAY_RETRY_LOADING_BANNER_AD = MobileAdManager::DELAY_SHORT_TIME;
const InstanceResets::Registration mobileAdManagerResetRegistration(InstanceResets::Game, &MobileAdManager::resetProcessState);

// Null when no registry is installed, so callers test the result before they touch the store.
std::shared_ptr<IStorageManager> storage() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// Run after an interstitial has been asked to show, to put the full-screen mode back for this
// screen shape.
void mobileAdManagerResetFullScreen() {
    if (auto registry = NativeServiceRegistry::instance())
        if (const auto& keyboard = registry->keyboardManager()) keyboard->resetFullScreen(MobileUIUtils::isExtraTallScreen());
}

// An empty result means the config has no zone for this device; callers then fall back to the
// built-in ids or skip the load. The tablet test differs by platform: isiPad on iOS, isTablet
// elsewhere.
std::string zoneFor(const InterstitialZoneIdsConfig& config) {
    const auto& id = config.zoneIdFor(DeviceUtil::isiOS(), DeviceUtil::isiOS() ? DeviceUtil::isiPad() : DeviceUtil::isTablet());
    return id.value_or("");
}

// The app entry fills the registry's ad slots over the platform's bridge.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_AD_SERVICES, [] {
    auto registry = NativeServiceRegistry::instance();
    // Without a bridge the ad manager and video service slots are left as they are, so users of
    // the registry must cope with their absence.
    if (!registry || !registry->adMediationBridge()) return Value();
    const auto& bridge = registry->adMediationBridge();
    auto ads = std::make_shared<MobileAdManager>(bridge);
    registry->setAdManager(ads);
    // The reward manager gets the same ad manager that was just registered, so both work with one
    // set of interstitial units and one gate.
    registry->setVideoService(std::make_shared<VideoRewardService>(std::make_shared<VideoRewardManager>(bridge, ads)));
    return Value();
});

}  // namespace

// Picks one of four rows, iOS or Android by tablet or phone. The Ogury key is filled in the
// Android row alone and stays empty on iOS.
MobileAdManager::Ids MobileAdManager::Ids::forThisDevice() {
    Ids ids;
    const bool ios = DeviceUtil::isiOS();
    const bool tablet = ios ? DeviceUtil::isiPad() : DeviceUtil::isTablet();
    ids.bannerSize = tablet ? 3 : 1;
    if (ios) {
        ids.inmobiAppId = std::string(tablet ? GameConfig::INMOBI_IPAD_INTERSTITIAL_APP_ID : GameConfig::INMOBI_IPHONE_INTERSTITIAL_APP_ID);
        ids.bannerAdId = std::string(tablet ? GameConfig::MOPUB_IOS_TABLET_BANNER_ZONE_ID : GameConfig::MOPUB_IOS_PHONE_BANNER_ZONE_ID);
        ids.interstitialAdId = std::string(tablet ? GameConfig::MOPUB_IOS_TABLET_INTERSTITIAL_ZONE_ID : GameConfig::MOPUB_IOS_PHONE_INTERSTITIAL_ZONE_ID);
        ids.partyInterstitialAdId = std::string(tablet ? GameConfig::MOPUB_IOS_TABLET_PARTY_INTERSTITIAL_ZONE_ID
                                                       : GameConfig::MOPUB_IOS_PHONE_PARTY_INTERSTITIAL_ZONE_ID);
        ids.tapjoySdkKey = std::string(GameConfig::TAPJOY_SDK_KEY_IOS());
    } else {
        ids.inmobiAppId = std::string(tablet ? GameConfig::INMOBI_ANDROID_TABLET_INTERSTITIAL_APP_ID : GameConfig::INMOBI_ANDROID_PHONE_INTERSTITIAL_APP_ID);
        ids.bannerAdId = std::string(tablet ? GameConfig::MOPUB_ANDROID_TABLET_BANNER_ZONE_ID : GameConfig::MOPUB_ANDROID_PHONE_BANNER_ZONE_ID);
        ids.interstitialAdId = std::string(tablet ? GameConfig::MOPUB_ANDROID_TABLET_INTERSTITIAL_ZONE_ID
                                                  : GameConfig::MOPUB_ANDROID_PHONE_INTERSTITIAL_ZONE_ID);
        ids.partyInterstitialAdId = std::string(tablet ? GameConfig::MOPUB_ANDROID_TABLET_PARTY_INTERSTITIAL_ZONE_ID
                                                       : GameConfig::MOPUB_ANDROID_PHONE_PARTY_INTERSTITIAL_ZONE_ID);
        ids.tapjoySdkKey = std::string(GameConfig::TAPJOY_SDK_KEY_ANDROID());
        ids.oguryApiKey = std::string(GameConfig::OGURY_API_KEY_ANDROID());
    }
    return ids;
}

MobileAdManager::MobileAdManager(std::shared_ptr<IAdMediationBridge> bridge, std::optional<Ids> ids)
    : _bridge(std::move(bridge)), _ids(ids ? std::move(*ids) : Ids::forThisDevice()) {
    // Must come before the first TJOfferWall::instance(), which builds the wall with whatever
    // bridge is installed at that time; a bridge set later does not reach an existing wall.
    TJOfferWall::setBridge(_bridge);
}

MobileAdManager::~MobileAdManager() = default;

// Puts back the three process-wide values together. A marker in storage is not touched, so the
// next checked getAdShouldLoad on Android examines it afresh.
void MobileAdManager::resetProcessState() {
    LOAD_ADS = true;
    DID_CHECK_SHOULD_LOAD = false;
    DELAY_RETRY_LOADING_BANNER_AD = DELAY_SHORT_TIME;
}

TimeMs MobileAdManager::bannerRetryDelay() { return DELAY_RETRY_LOADING_BANNER_AD; }

// Does nothing on an unsupported bridge, which leaves the ids empty as well. The mediation setup
// comes first because it fills the ids that later loads read.
void MobileAdManager::init() {
    if (!_bridge->isSupported()) return;
    setupMediation();
    setupUserInfo();
    ExperimentManager::instance().add(
        [this](const std::string& target, const std::string& variation) {
            // A player can enter the max-CPM test after start, so the zones are read again when
            // that variation arrives. Units that already hold an ad keep it.
            if (ExperimentUtil::isTargetMaxCpm(target, variation))
                if (auto* interstitials = InterstitialManager::instance()) updateInterstitialAdId(interstitials->getInterstitialZoneIds());
        },
        _lifetime);
    OrientationChangeListener::orientationChanged().add([this] { placeBanner(); }, _lifetime);
}

// The id fields are reset to the device row on each call, while the bridge itself is set up once.
// updateInterstitialAdId relies on this to undo an earlier zone override.
void MobileAdManager::setupMediation() {
    _mopubBannerAdId = _ids.bannerAdId;
    _mopubBannerSize = _ids.bannerSize;
    _mopubInmobiAppId = _ids.inmobiAppId;
    _mopubInterstitialAdId = _ids.interstitialAdId;
    _mopubInterstitialPartyAdId = _ids.partyInterstitialAdId;
    if (_wasSetup) return;
    _wasSetup = true;
    IAdMediationBridge::Setup setup;
    setup.interstitialZoneId = _ids.interstitialAdId;
    setup.flag = false;
    setup.inmobiAppId = _ids.inmobiAppId;
    setup.tapjoySdkKey = _ids.tapjoySdkKey;
    if (DeviceUtil::isAndroid()) setup.oguryApiKey = _ids.oguryApiKey;
    // The bridge may answer after this manager is gone; the guard is tested before `this` is used.
    const Guard alive = _lifetime.guard();
    _bridge->setup(setup, [this, alive] {
        if (!alive.expired()) markInitialized();
    });
}

// With the max-ads experiment on, the configured zone goes to the staggered unit and the regular
// and party zones return to the device row. Otherwise it replaces both of those zones, and an
// empty id restores their defaults. For example, a config zone "z9" without the experiment makes
// both the regular and party loads ask for "z9".
void MobileAdManager::updateInterstitialAdId(const Value& zoneIds) {
    const InterstitialZoneIdsConfig config(zoneIds);
    const std::string id = zoneFor(config);
    if (ExperimentUtil::hasMaxAdsExperimentEnabled()) {
        setupMediation();
        _mopubInterstitialStaggeredAdId = id;
        return;
    }
    _mopubInterstitialAdId = id.empty() ? _ids.interstitialAdId : id;
    _mopubInterstitialPartyAdId = id.empty() ? _ids.partyInterstitialAdId : id;
}

// Answers from the given config without changing the zones in use; defaultToParty matters just
// when the config has no zone for this device.
std::string MobileAdManager::getZoneIdFromConfig(const InterstitialZoneIdsConfig& config, bool defaultToParty) {
    const std::string id = zoneFor(config);
    if (!id.empty()) return id;
    return defaultToParty ? _ids.partyInterstitialAdId : _ids.interstitialAdId;
}

// Builds comma-separated keywords and leaves out parts that have no value. Version "5.12.1", user
// id "42" and three playlists give "appVersion:5121,sid:42,nbPlaylists:3"; with no user and no
// playlists just "appVersion:5121" remains. An unchanged text returns early, so the ad views are
// not given the same keywords again.
void MobileAdManager::setupUserInfo() {
    std::vector<std::string> entries;
    std::string version(GameConfig::APP_VERSION);
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    if (!version.empty()) entries.push_back("appVersion:" + version);
    if (auto id = SessionProxy::instance().getUserId(); id && !id->empty()) entries.push_back("sid:" + *id);
    if (const auto& user = SessionProxy::instance().currentUser())
        if (const auto count = user->getUserPlaylistInfos().size()) entries.push_back("nbPlaylists:" + std::to_string(count));
    std::string text;
    for (const auto& entry : entries) text += (text.empty() ? "" : ",") + entry;
    if (text == _userInfo) return;
    _userInfo = text;
    // Views that do not exist yet miss nothing: showBanner and makeUnit hand them the stored text
    // when they create them.
    if (_bannerView) _bannerView->setKeywords(_userInfo);
    if (_mopubInterstitial) _mopubInterstitial->setupUserInfo(_userInfo);
    if (_staggeredInterstitial) _staggeredInterstitial->setupUserInfo(_userInfo);
}

// --- Gate and crash guard ---

void MobileAdManager::setAdIsLoading(bool loading) {
    // iOS keeps no marker, which matches getAdShouldLoad returning before the crash check there.
    if (DeviceUtil::isiOS()) return;
    auto store = storage();
    if (!store) return;
    // The guard goes by the key's existence and age, not its text. A process that dies between the
    // store and the remove leaves the key behind, and the next start reads that as a crash during
    // an ad load.
    if (loading)
        store->storeText(AD_LOADING_KEY, "TRUE");
    else
        store->remove(AD_LOADING_KEY);
}

// Two gates in turn. Without accepted ad consent, the device location must be known and outside
// the EU; a missing consent manager counts as a refusal. Then, on Android, the crash guard
// decides. With checkForAdCrash false the marker is not read and the last verdict is returned.
bool MobileAdManager::getAdShouldLoad(bool checkForAdCrash) {
    if (!UserStatusService::getDidAcceptGDPRAds()) {
        auto* consent = IDeviceConsentManager::installed();
        if (!consent || !consent->gotInitLocationData()->isComplete() || consent->isDeviceLocationInEU()) return false;
    }
    if (DeviceUtil::isiOS()) return true;
    // Once a look has allowed ads, the marker is not read again in this process, so the one this
    // process writes for its own load cannot block it. A look that refused ads is repeated on the
    // next checked call, so the block can lift without a restart.
    if (checkForAdCrash && (!DID_CHECK_SHOULD_LOAD || !LOAD_ADS)) {
        const bool firstExamination = !DID_CHECK_SHOULD_LOAD;
        LOAD_ADS = true;
        if (auto store = storage(); store && store->exists(AD_LOADING_KEY)) {
            const std::int64_t age = store->secondsSinceCreated(AD_LOADING_KEY);
            // With a limit of 172800 seconds, a marker 3600 seconds old turns ads off, while one
            // exactly 172800 seconds old is removed and ads load again.
            if (age < SECONDS_TILL_RESET) {
                LOAD_ADS = false;
                // The refusal is looked at again on later calls, but it is reported once per
                // process. The report waits for the tracker, hence the copy of age.
                if (firstExamination)
                    TrackerController::created()->onSuccess([age] {
                        Logger::customError(ErrorType::DEBUG_CRASH_ADS_DISABLED,
                                            "Assuming app crashed, disabling ads, seconds ago: " + std::to_string(age));
                    });
            } else {
                store->remove(AD_LOADING_KEY);
            }
        }
        DID_CHECK_SHOULD_LOAD = true;
    }
    return LOAD_ADS;
}

// Used by the interstitial and offer wall loads. Unlike getAdShouldLoad it does not wait for the
// location data to be complete and does not consult the crash guard.
bool MobileAdManager::consentRefusedInEU() {
    if (UserStatusService::getDidAcceptGDPRAds()) return false;
    auto* consent = IDeviceConsentManager::installed();
    return !consent || consent->isDeviceLocationInEU();
}

void MobileAdManager::grantConsent() {
    if (_bridge->isSupported()) _bridge->grantConsent();
}

void MobileAdManager::revokeConsent() {
    if (_bridge->isSupported()) _bridge->revokeConsent();
}

// --- Banner ---

std::string MobileAdManager::currentScreenName() {
    auto* manager = ScreenManager::installedManager();
    return manager ? manager->getCurrentScreenPageTrackingName().value_or("") : "";
}

// Creates and loads the banner on first use and afterwards shows the same view again. It can end
// without a banner: the current screen may not want one, or getAdShouldLoad may refuse, in which
// case a later call tries again.
void MobileAdManager::showBanner() {
    if (!_bridge->isSupported()) return;
    if (!initializedFuture()->isComplete()) {
        // Several calls before setup finishes collapse into one deferred show. The flag is cleared
        // before that show runs, and the screen test is made then, so a banner asked for on a
        // screen since left is not forced onto the next one.
        if (_bannerDeferred) return;
        _bannerDeferred = true;
        const Guard alive = _lifetime.guard();
        initializedFuture()->onSuccess([this, alive] {
            if (alive.expired()) return;
            _bannerDeferred = false;
            showBanner();
        });
        return;
    }
    auto* manager = ScreenManager::installedManager();
    if (!manager || !manager->shouldDisplayBanner()) return;
    // The view is kept once created and hideBanner does not drop it, so the gate is asked for the
    // creation and not for later shows.
    if (!_bannerView && getAdShouldLoad()) {
        _bannerView = _bridge->createBanner(_mopubBannerAdId, _mopubBannerSize);
        if (_bannerView) {
            _bannerView->loaded.add([this] { onBannerLoaded(); }, _lifetime);
            _bannerView->loadFailed.add([this] { onBannerFailed(); }, _lifetime);
            _bannerView->clicked.add([this] {
                if (auto* tracker = TrackerController::instance())
                    tracker->promoAction(PromoTypeTracking::BANNER, _mopubBannerAdId, "click", currentScreenName());
            }, _lifetime);
            _bannerView->setKeywords(_userInfo);
            _bannerView->setAutoRefresh(false);
            // Set before load() so that a crash inside the load itself leaves the marker. Both
            // onBannerLoaded and onBannerFailed take it away again.
            setAdIsLoading(true);
            _bannerView->load();
        }
    }
    Logger::info(LOG_TAG, "Showing banner");
    if (!_bannerView) return;
    // The first show relies on the load just started above; from the second show on, a fresh ad is
    // requested.
    if (_firstBannerDisplayed) _bannerView->refresh();
    if (auto* tracker = TrackerController::instance()) {
        // The opportunity is counted even when no ad has arrived. The display itself is counted
        // here if an ad is already loaded, and otherwise by onBannerLoaded once it comes in.
        tracker->promoDisplay(PromoTypeTracking::BANNER_OPPORTUNITY, _mopubBannerAdId, currentScreenName());
        if (_bannerAdLoaded) tracker->promoDisplay(PromoTypeTracking::BANNER, _mopubBannerAdId, currentScreenName());
    }
    _bannerView->show();
    _bannerView->setAutoRefresh(true);
    _firstBannerDisplayed = true;
}

// Also ends the retry back-off: the next failure starts again with the short delay.
void MobileAdManager::onBannerLoaded() {
    _bannerAdLoaded = true;
    DELAY_RETRY_LOADING_BANNER_AD = DELAY_SHORT_TIME;
    // An ad that loads while the banner is hidden is not counted as displayed; showBanner counts
    // it when it appears.
    if (auto* manager = ScreenManager::installedManager(); manager && manager->bannerIsDisplayed())
        if (auto* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::BANNER, _mopubBannerAdId, currentScreenName());
    setAdIsLoading(false);
    placeBanner();
}

// The first failure after a success retries after DELAY_SHORT_TIME. It then raises the shared
// delay, so further failures in a row wait DELAY_LONG_TIME. The local copy keeps the raise from
// affecting the retry being scheduled now.
void MobileAdManager::onBannerFailed() {
    _bannerAdLoaded = false;
    setAdIsLoading(false);
    const TimeMs delay = DELAY_RETRY_LOADING_BANNER_AD;
    _bannerRetry = Loop::current().setTimeout(delay, [this] {
        if (_bannerView) _bannerView->refresh();
    });
    if (delay == DELAY_SHORT_TIME) DELAY_RETRY_LOADING_BANNER_AD = DELAY_LONG_TIME;
}

void MobileAdManager::placeBanner() {
    if (!_bannerView) return;
    // Going back to the default position first keeps the offset from adding up over repeated
    // calls. With a default y of 700 and an offset of 34, both the first and second call end at
    // 666.
    _bannerView->moveToDefaultPosition();
    _bannerView->setY(_bannerView->y() - MobileDeviceUtil::getPossibleBottomOffset());
}

void MobileAdManager::hideBanner() {
    if (!_bridge->isSupported() || !_bannerView) return;
    Logger::info(LOG_TAG, "Hiding banner");
    _bannerView->remove();
    _bannerView->setAutoRefresh(false);
    // On Android the next show then counts no banner display until a new load reports success.
    if (DeviceUtil::isAndroid()) _bannerAdLoaded = false;
}

// --- Interstitials ---

std::shared_ptr<MPInterstitial> MobileAdManager::makeUnit() {
    auto unit = std::make_shared<MPInterstitial>(_bridge, *this);
    unit->setupUserInfo(_userInfo);
    unit->addEventListener(AdEvent::LOAD_SUCCESS, [this] { onInterstitialLoadResult().dispatch(true); }, _lifetime);
    unit->addEventListener(AdEvent::LOAD_FAILURE, [this] { onInterstitialLoadResult().dispatch(false); }, _lifetime);
    return unit;
}

void MobileAdManager::loadInterstitials() { loadZone(_mopubInterstitialAdId); }

void MobileAdManager::loadPartyInterstitials() { loadZone(_mopubInterstitialPartyAdId); }

// Loads the given zone into the regular unit and, during the max-ads experiment, the staggered
// zone into its own unit. Regular and party ads share that first unit, so a ready ad of one zone
// stops a load of the other. VIP players and refused consent end the call without any load result
// being sent.
void MobileAdManager::loadZone(const std::string& zoneId) {
    if (!_bridge->isSupported()) return;
    if (!initializedFuture()->isComplete()) {
        const Guard alive = _lifetime.guard();
        // zoneId is copied, so the deferred load uses the zone asked for at the time, even if
        // updateInterstitialAdId has changed the ids since.
        initializedFuture()->onSuccess([this, alive, zoneId] {
            if (!alive.expired()) loadZone(zoneId);
        });
        return;
    }
    if (consentRefusedInEU()) return;
    if (auto* host = IGameHost::installed(); host && host->isCurrentUserVip()) return;
    if (!zoneId.empty()) {
        if (!_mopubInterstitial) _mopubInterstitial = makeUnit();
        if (!_mopubInterstitial->ready()) _mopubInterstitial->load(zoneId);
    }
    if (ExperimentUtil::hasMaxAdsExperimentEnabled() && !_mopubInterstitialStaggeredAdId.empty()) {
        if (!_staggeredInterstitial) _staggeredInterstitial = makeUnit();
        if (!_staggeredInterstitial->ready()) _staggeredInterstitial->load(_mopubInterstitialStaggeredAdId);
    }
}

// Skips the VIP test and leaves the staggered zone alone. A deferred call reads the regular zone
// when it runs, not when it was requested.
void MobileAdManager::forceLoadInterstitials() {
    if (!_bridge->isSupported()) return;
    if (!initializedFuture()->isComplete()) {
        const Guard alive = _lifetime.guard();
        initializedFuture()->onSuccess([this, alive] {
            if (!alive.expired()) forceLoadInterstitials();
        });
        return;
    }
    if (consentRefusedInEU()) return;
    // A ready ad in either unit is enough, since showInterstitial can use both.
    if (_mopubInterstitialAdId.empty() || isInterstitialReady()) return;
    if (!_mopubInterstitial) _mopubInterstitial = makeUnit();
    _mopubInterstitial->load(_mopubInterstitialAdId);
}

bool MobileAdManager::isInterstitialReady() {
    if (!_bridge->isSupported()) return false;
    return (_mopubInterstitial && _mopubInterstitial->ready()) || (_staggeredInterstitial && _staggeredInterstitial->ready());
}

// The returned future settles when the ad closes, or fails shortly after if no unit is ready.
// After a first EULA ad it waits for the second try as well.
FuturePtr MobileAdManager::showInterstitial() {
    const bool staggeredReady = _staggeredInterstitial && _staggeredInterstitial->ready();
    const bool regularReady = _mopubInterstitial && _mopubInterstitial->ready();
    // With both units ready they alternate: count 0 shows the staggered one, count 1 the regular
    // one. If just one is ready it is used whatever the count, and if neither is, the regular unit
    // goes to showUnit, which fails the result.
    const auto& unit = staggeredReady && (_interstitialCount % 2 == 0 || !regularReady) ? _staggeredInterstitial : _mopubInterstitial;
    FuturePtr result = showUnit(unit);
    mobileAdManagerResetFullScreen();
    result->onResult([] { UIUtils::resetToDefaultFrameRate(); });
    // Counts calls, not displayed ads, so a call that finds nothing ready still flips the turn.
    ++_interstitialCount;
    return result;
}

FuturePtr MobileAdManager::showUnit(const std::shared_ptr<MPInterstitial>& unit) {
    // The pending result is held by what settles it (the timer, the unit's listener), so that a
    // future bound to it still settles when no caller keeps it.
    auto result = std::make_shared<TriggerFuture>();
    if (!unit || !unit->ready()) {
        // Fails after 100 ms instead of at once, so the caller has the future in hand before it
        // settles.
        Loop::current().callLater(NOT_READY_FAIL_MS, [result] { result->fail(); }, _lifetime);
        return result;
    }
    // On Android, the first ad from the "presage" network is treated as a EULA screen: closing it
    // leads to secondTry instead of completing the result.
    const bool eula = DeviceUtil::isAndroid() && !didSeeEula() && unit->adEventData()["network"].toText() == "presage";
    // The listener must disconnect itself, but its connection exists only after it is added; the
    // shared holder lets the lambda reach it. Units are reused, so a listener left behind would
    // also answer the close of a later ad.
    auto closed = std::make_shared<Connection>();
    if (!eula) {
        *closed = unit->addEventListener(AdEvent::WAS_CLOSED, [result, closed] {
            closed->disconnect();
            result->complete();
        }, _lifetime);
    } else {
        if (auto* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::INTERSTITIAL, "presage_second_try", "EULA");
        std::string idfa;
        if (auto registry = NativeServiceRegistry::instance(); registry && registry->deviceIDProvider())
            idfa = registry->deviceIDProvider()->getIDFA().value_or("");
        // Recorded before the ad is shown. When secondTry calls showInterstitial, didSeeEula
        // already finds the file, so another presage ad takes the ordinary path instead of
        // starting a further second try.
        if (auto store = storage()) store->storeObject(DID_SEE_EULA_FILE, Value::object({{idfa, Value::object({{"didSeeEULA", Value(true)}})}}));
        UserFlagsController::instance().setFlag(UserFlagsController::DID_SEE_PRESAGE_EULA, Value(idfa));
        *closed = unit->addEventListener(AdEvent::WAS_CLOSED, [this, result, closed] {
            closed->disconnect();
            // After the unit has let the closed ad go, so that it can load the next one.
            Loop::current().callLater(0, [this, result] { secondTry(result); }, _lifetime);
        }, _lifetime);
    }
    // Shown after the close listener is in place, so that a close cannot be missed.
    unit->show();
    return result;
}

// The local file decides when it exists; the user's flag is asked otherwise, for instance after a
// reinstall. Both are tied to the advertising id, so a record made under another id does not count
// as seen.
bool MobileAdManager::didSeeEula() {
    if (DeviceUtil::isiOS()) return true;
    std::string idfa;
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->deviceIDProvider())
        idfa = registry->deviceIDProvider()->getIDFA().value_or("");
    auto store = storage();
    if (store && store->exists(DID_SEE_EULA_FILE)) {
        // Without an id the record cannot be matched, so the file's existence is taken as proof.
        if (idfa.empty()) return true;
        const Value record = store->loadObject(DID_SEE_EULA_FILE);
        return record.isObject() && record[idfa]["didSeeEULA"].isBool() && record[idfa]["didSeeEULA"].toBool();
    }
    const auto& user = SessionProxy::instance().currentUser();
    const Value flag = user ? user->getFlagValue(UserFlagsController::DID_SEE_PRESAGE_EULA) : Value();
    return flag.isText() && flag.text() == idfa;
}

// Gives the player a real ad after the EULA one. A ready unit is shown at once; otherwise a
// loading screen stays up until a load result or the 7000 ms limit. Either way the caller's
// original result is the one that settles.
void MobileAdManager::secondTry(const std::shared_ptr<TriggerFuture>& result) {
    const std::string screen = currentScreenName();
    auto track = [screen](const char* interaction) {
        if (auto* t = TrackerController::instance()) t->promoAction(PromoTypeTracking::INTERSTITIAL, "presage_second_try", interaction, screen);
    };
    if (isInterstitialReady()) {
        track("display_next_without_load");
        // The caller's future now follows the second ad and settles when that one does.
        result->bind(showInterstitial());
        return;
    }
    if (auto* manager = ScreenManager::installedManager()) manager->showLoadingScreen();
    track("loading");
    struct Wait {
        Connection loadResult;
        Timer timeout;
    };
    // The load listener and the timer must each be able to cancel the other, so they share this
    // holder. Whichever comes first ends the wait.
    auto wait = std::make_shared<Wait>();
    wait->loadResult = onInterstitialLoadResult().addOnce([this, wait, result, track](bool loaded) {
        wait->timeout.cancel();
        if (auto* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
        const auto& r = result;
        if (loaded) {
            track("loaded");
            r->bind(showInterstitial());
        } else {
            track("load_failed");
            r->fail();
        }
    }, _lifetime);
    wait->timeout = Loop::current().setTimeout(SECOND_TRY_TIMEOUT_MS, [wait, result, track] {
        track("fail_timeout");
        // Without this, a load that finishes after the time limit would still show an ad on a
        // result that has already failed.
        wait->loadResult.disconnect();
        if (auto* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
        result->fail();
    });
    // The wait is held by the pending result until it settles.
    result->onResult([wait] { wait->timeout.cancel(); wait->loadResult.disconnect(); });
    // Comes last so that a quick load result finds the listener in place. If the load is skipped,
    // as for a VIP player, no result is sent and the timeout fails the future.
    loadInterstitials();
}

// --- Offer wall ---

FuturePtr MobileAdManager::loadOfferWall() {
    // Refusal gives a failed future straight away and leaves a pending offer wall load untouched.
    if (!_bridge->isSupported() || consentRefusedInEU()) return Future::failed();
    if (!_offerwallFuture) _offerwallFuture = std::make_shared<TriggerFuture>();
    // A local copy, because the failure listener below moves the member away; if load() fails at
    // once, the caller still gets the future that was failed.
    auto future = _offerwallFuture;
    if (!_tapjoyOfferwall) {
        _tapjoyOfferwall = TJOfferWall::instance();
        _tapjoyOfferwall->addEventListener(AdEvent::READY, [this] {
            if (_offerwallFuture) _offerwallFuture->complete();
        }, _offerwallListeners);
        _tapjoyOfferwall->addEventListener(AdEvent::LOAD_FAILURE, [this] {
            // The state is cleared before the future fails, so a failure handler that calls
            // loadOfferWall again begins a new attempt with new listeners. The wall object itself
            // lives on in its process-wide slot.
            _offerwallListeners.end();
            _tapjoyOfferwall.reset();
            if (auto failed = std::move(_offerwallFuture)) failed->fail();
        }, _offerwallListeners);
        _tapjoyOfferwall->load();
    } else if (_tapjoyOfferwall->ready()) {
        // The wall is shared, so it can already be ready here; if it is still loading, the pending
        // future is returned and the READY listener completes it.
        _offerwallFuture->complete();
    }
    return future;
}

void MobileAdManager::showOfferWall() {
    if (!_bridge->isSupported() || !_tapjoyOfferwall) return;
    _tapjoyOfferwall->show();
}

bool MobileAdManager::isOfferwallReady() const { return _tapjoyOfferwall && _tapjoyOfferwall->ready(); }

}  // namespace qx
