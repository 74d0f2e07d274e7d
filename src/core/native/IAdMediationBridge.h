#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The ad-mediation SDK of the device: its set-up, the ad consent, banner views, interstitial
// units, rewarded videos and the offer wall. Objects report through their signals; a bridge
// that is not supported creates no object and never reports.
class IAdMediationBridge {
public:
    // What the SDK set-up is given.
    struct Setup {
        std::string interstitialZoneId;
        bool flag = false;
        std::string inmobiAppId;
        std::string tapjoySdkKey;
        // Android only; empty elsewhere.
        std::string oguryApiKey;
    };

    // A banner view.
    class Banner {
    public:
        virtual ~Banner() = default;
        virtual void setKeywords(const std::string& keywords) = 0;
        virtual void setAutoRefresh(bool on) = 0;
        virtual void load() = 0;
        virtual void refresh() = 0;
        virtual void show() = 0;
        virtual void remove() = 0;
        virtual void moveToDefaultPosition() = 0;
        virtual void setY(double y) = 0;
        virtual double y() const = 0;
        Signal<> loaded;
        Signal<> loadFailed;
        Signal<> clicked;
    };

    // One interstitial of a zone.
    class Interstitial {
    public:
        virtual ~Interstitial() = default;
        virtual void setKeywords(const std::string& keywords) = 0;
        virtual void load() = 0;
        virtual bool isReady() = 0;
        virtual void show() = 0;
        virtual void dispose() = 0;
        // What the network reported about the loaded ad (its "network" among the rest).
        virtual Value data() = 0;
        Signal<> loaded;
        Signal<> loadFailed;
        Signal<> clicked;
        Signal<> closed;
    };

    // The rewarded video of an ad unit.
    class RewardedVideo {
    public:
        virtual ~RewardedVideo() = default;
        virtual bool isReady() = 0;
        virtual Value data() = 0;
        virtual void load() = 0;
        virtual void show() = 0;
        Signal<> loaded;
        Signal<std::string> loadFailed;
        Signal<> appeared;
        Signal<std::string> playFailed;
        Signal<> tapped;
        Signal<> disappeared;
        Signal<> completed;
    };

    // The offer wall.
    class OfferWall {
    public:
        virtual ~OfferWall() = default;
        virtual void setUserId(const std::string& userId) = 0;
        virtual void load() = 0;
        virtual bool isReady() = 0;
        virtual void show() = 0;
        Signal<> didLoad;
        Signal<> didFailToLoad;
        Signal<> didBecomeReady;
        Signal<> didAppear;
        Signal<> didDisappear;
        Signal<> purchaseRequest;
        Signal<> rewardRequest;
    };

    virtual ~IAdMediationBridge() = default;

    // Whether the SDK runs on this device.
    virtual bool isSupported() = 0;
    // Starts the SDK; onInitialized is called once it reports that it is initialised.
    virtual void setup(const Setup& setup, std::function<void()> onInitialized) = 0;
    virtual void grantConsent() = 0;
    virtual void revokeConsent() = 0;
    // Null where none can be made.
    virtual std::shared_ptr<Banner> createBanner(const std::string& adUnitId, int sizeCode) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& zoneId) = 0;
    virtual std::shared_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) = 0;
    // The one offer wall; null where there is none.
    virtual std::shared_ptr<OfferWall> offerWall() = 0;
};

}  // namespace qx
