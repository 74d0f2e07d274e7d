#pragma once

#include <string>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/native/InterstitialZoneIdsConfig.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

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
    // Whether ads may load now; with checkForAdCrash false no new check of a crash while loading
    // an ad is made and the last result stands.
    virtual bool getAdShouldLoad(bool checkForAdCrash = true) = 0;
    // Shows the banner (when the screen manager's banner rule still holds once ads are ready).
    virtual void showBanner() = 0;
    // Hides the banner and stops its refresh.
    virtual void hideBanner() = 0;

    // Records whether an ad is loading (on Android no ad loading removes the ad-crash marker).
    virtual void setAdIsLoading(bool /*loading*/) {}
    // Starts the ad networks once the game is built.
    virtual void init() {}
    // Starts loading an interstitial ad where the ad platform is supported; nothing elsewhere.
    virtual void loadInterstitials() {}
    // Starts loading the party zone's interstitial ad; nothing where ads are not supported.
    virtual void loadPartyInterstitials() {}
    // Loads the offer wall: succeeds when it is ready; fails where ads are not supported, for an
    // EU player without ad consent, or when the load fails.
    virtual FuturePtr loadOfferWall() { return Future::failed(Value(std::string(OFFER_WALL_NOT_SUPPORTED))); }
    // Whether the offer wall is loaded.
    virtual bool isOfferwallReady() const { return false; }
    // Shows the loaded offer wall.
    virtual void showOfferWall() {}

    // The failure of an offer-wall load where there are no ads.
    static constexpr const char* OFFER_WALL_NOT_SUPPORTED = "OFFER_WALL_NOT_SUPPORTED";
    // Whether an interstitial ad is loaded and can show; never where ads are not supported.
    virtual bool isInterstitialReady() { return false; }
    // The zone id of config for this device; without one, the built-in party default when
    // defaultToParty, else the regular default (empty where ads are not supported).
    virtual std::string getZoneIdFromConfig(const InterstitialZoneIdsConfig& config, bool defaultToParty) {
        (void)defaultToParty;
        return config.zoneIdFor(false, false).value_or("");
    }

    // Completes when the ad networks are started; never where ads are not supported.
    FuturePtr initializedFuture() const { return _initializedFuture; }
    // Shows an interstitial ad: succeeds when it is closed; fails where none can show.
    virtual FuturePtr showInterstitial() { return Future::failed(); }
    // Loads the regular interstitial zone whether or not the player is VIP.
    virtual void forceLoadInterstitials() {}
    // Withdraws the player's ad consent.
    virtual void revokeConsent() {}
    // Raised when an interstitial load ends: true on success, false on failure.
    Signal<bool>& onInterstitialLoadResult() { return _onInterstitialLoadResult; }

protected:
    // Completes initializedFuture.
    void markInitialized() { _initializedFuture->complete(); }

private:
    std::shared_ptr<TriggerFuture> _initializedFuture = std::make_shared<TriggerFuture>();
    Signal<bool> _onInterstitialLoadResult;
};

}  // namespace qx
