#pragma once

#include <memory>
#include <string>

#include "core/native/IAdMediationBridge.h"
#include "interstitials/ads/BaseAd.h"
#include "platform/Connection.h"

namespace qx {

class IAdManager;

// One mediated interstitial slot: holds at most one ad, loading or loaded, of one zone.
class MPInterstitial final : public EventDispatcher, public BaseAd {
public:
    // adManager gates loads and keeps the crash marker; both must outlive the unit.
    MPInterstitial(std::shared_ptr<IAdMediationBridge> bridge, IAdManager& adManager);
    ~MPInterstitial() override;

    // Loads zoneId unless ads may not load or that zone is already held.
    void load(const std::string& zoneId);
    void show() override;
    // Holds an interstitial that reports ready.
    bool ready() override;
    // Keeps keywords and gives them to the held interstitial when they changed.
    void setupUserInfo(const std::string& keywords);

protected:
    void _cleanup() override;

private:
    void disconnect();

    std::shared_ptr<IAdMediationBridge> _bridge;
    IAdManager& _adManager;
    std::shared_ptr<IAdMediationBridge::Interstitial> _interstitialView;
    std::shared_ptr<IAdMediationBridge::Interstitial> _retired;
    std::string _userInfo;
    Connection _loaded, _loadFailed, _clicked, _closed;
};

}  // namespace qx
