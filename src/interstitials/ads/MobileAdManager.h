#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/native/IAdManager.h"
#include "core/native/IAdMediationBridge.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class MPInterstitial;
class TJOfferWall;

// The ad service over the device's ad-mediation bridge: the banner, interstitial ads, the
// offer wall, the ad consent and, on Android, a guard that keeps ads off for a while after a
// suspected crash during an ad load.
class MobileAdManager final : public IAdManager {
public:
    static constexpr const char* DID_SEE_EULA_FILE = "MobileAdManager.DID_SEE_EULA_FILE";
    static constexpr const char* LOG_TAG = "MobileAdManager";
    static constexpr TimeMs DELAY_SHORT_TIME = 1;
    static constexpr TimeMs DELAY_LONG_TIME = 172800;
    static constexpr std::int64_t SECONDS_TILL_RESET = 172800;
    static constexpr const char* AD_LOADING_KEY = "ADLOADING";
    // How long the second try after the EULA ad waits for an interstitial load.
    static constexpr TimeMs SECOND_TRY_TIMEOUT_MS = 7000;
    // How long a show without a ready unit takes to fail.
    static constexpr TimeMs NOT_READY_FAIL_MS = 100;

    // The ids of one device row, and the SDK keys (build settings by default).
    struct Ids {
        std::string inmobiAppId;
        std::string bannerAdId;
        int bannerSize = 1;
        std::string interstitialAdId;
        std::string partyInterstitialAdId;
        std::string tapjoySdkKey;
        std::string oguryApiKey;
        // The row of the build settings for this device.
        static Ids forThisDevice();
    };

    explicit MobileAdManager(std::shared_ptr<IAdMediationBridge> bridge, std::optional<Ids> ids = std::nullopt);
    ~MobileAdManager() override;

    void init() override;
    void setupUserInfo() override;
    void showBanner() override;
    void hideBanner() override;
    void loadInterstitials() override;
    void loadPartyInterstitials() override;
    void updateInterstitialAdId(const Value& zoneIds) override;
    std::string getZoneIdFromConfig(const InterstitialZoneIdsConfig& config, bool defaultToParty) override;
    bool isInterstitialReady() override;
    FuturePtr showInterstitial() override;
    void setAdIsLoading(bool loading) override;
    bool getAdShouldLoad(bool checkForAdCrash = true) override;
    void grantConsent() override;
    void revokeConsent() override;
    FuturePtr loadOfferWall() override;
    void showOfferWall() override;
    bool isOfferwallReady() const override;

    // A load of the regular zone that skips the VIP test (the rewarded-video compensation).
    void forceLoadInterstitials() override;

    // The process-wide state of the crash guard and the banner retry back to its start (tests).
    static void resetProcessState();
    // The delay before the next banner reload.
    static TimeMs bannerRetryDelay();

    const std::string& interstitialAdId() const { return _mopubInterstitialAdId; }
    const std::string& partyInterstitialAdId() const { return _mopubInterstitialPartyAdId; }
    const std::string& staggeredInterstitialAdId() const { return _mopubInterstitialStaggeredAdId; }
    const std::string& userInfo() const { return _userInfo; }

private:
    void setupMediation();
    void loadZone(const std::string& zoneId);
    bool consentRefusedInEU();
    std::shared_ptr<MPInterstitial> makeUnit();
    FuturePtr showUnit(const std::shared_ptr<MPInterstitial>& unit);
    bool didSeeEula();
    void secondTry(const std::shared_ptr<TriggerFuture>& result);
    void onBannerLoaded();
    void onBannerFailed();
    void placeBanner();
    std::string currentScreenName();

    std::shared_ptr<IAdMediationBridge> _bridge;
    Ids _ids;
    bool _wasSetup = false;
    std::string _mopubInmobiAppId, _mopubBannerAdId;
    int _mopubBannerSize = 1;
    std::string _mopubInterstitialAdId, _mopubInterstitialPartyAdId, _mopubInterstitialStaggeredAdId;
    std::shared_ptr<IAdMediationBridge::Banner> _bannerView;
    bool _firstBannerDisplayed = false;
    bool _bannerAdLoaded = false;
    std::shared_ptr<MPInterstitial> _mopubInterstitial;
    std::shared_ptr<MPInterstitial> _staggeredInterstitial;
    unsigned _interstitialCount = 0;
    std::shared_ptr<TJOfferWall> _tapjoyOfferwall;
    std::shared_ptr<TriggerFuture> _offerwallFuture;
    std::string _userInfo;
    bool _bannerDeferred = false;
    Timer _bannerRetry;
    Lifetime _offerwallListeners;
    Lifetime _lifetime;
};

}  // namespace qx
