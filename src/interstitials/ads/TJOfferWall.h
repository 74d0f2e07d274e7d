#pragma once

#include <memory>
#include <string>

#include "core/native/IAdMediationBridge.h"
#include "interstitials/ads/BaseAd.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// The offer wall, one for the app. A failed or closed wall loads again at once, up to
// MAX_RELOADS failures in a row; after those the next load waits RELOAD_PAUSE_MS.
class TJOfferWall final : public EventDispatcher, public BaseAd {
public:
    static constexpr int MAX_RELOADS = 8;
    static constexpr TimeMs RELOAD_PAUSE_MS = 60000;

    // The one wall, made on first use over the installed bridge.
    static std::shared_ptr<TJOfferWall> instance();
    // The bridge the wall is made over (the ad manager installs it).
    static void setBridge(std::shared_ptr<IAdMediationBridge> bridge);
    // Drops the wall and the bridge (tests).
    static void resetInstance();

    explicit TJOfferWall(std::shared_ptr<IAdMediationBridge> bridge);
    ~TJOfferWall() override;

    // Loads the wall (the zone is ignored); resets the count of failed reloads.
    void load(const std::string& zoneId = {});
    void show() override;
    bool ready() override { return _isReady; }

private:
    void startLoad();
    void reloadAfterFailure();

    std::shared_ptr<IAdMediationBridge> _bridge;
    std::shared_ptr<IAdMediationBridge::OfferWall> _offerwall;
    bool _isReady = false;
    int _failuresInARow = 0;
    Timer _reloadPause;
    Lifetime _lifetime;
};

}  // namespace qx
