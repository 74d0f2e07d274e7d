#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/IAdMediationBridge.h"
#include "core/native/IVideoRewardManager.h"
#include "interstitials/ads/BaseAd.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class IAdManager;
class DisplayObject;

// The rewarded-video ad: loads with retries, plays, and settles whether the reward was earned.
// Before any video has loaded in the run a play shows an interstitial ad instead (the
// first-reward compensation) and counts its close as earned.
class VideoRewardManager final : public IVideoRewardManager, public BaseAd {
public:
    static constexpr unsigned MAX_ATTEMPTS = 8;
    static constexpr TimeMs RESET_ATTEMPTS_MS = 60000;
    static constexpr TimeMs CLOSE_GRACE_MS = 250;
    static constexpr TimeMs COMPENSATION_MESSAGE_MS = 15000;
    static constexpr unsigned COMP_STATE_ENABLED = 0;
    static constexpr unsigned COMP_STATE_LOADING = 1;
    static constexpr unsigned COMP_STATE_DISABLED = 2;

    // zoneId: the rewarded-video ad unit (the build setting of this device when empty).
    VideoRewardManager(std::shared_ptr<IAdMediationBridge> bridge, std::shared_ptr<IAdManager> adManager,
                       std::string zoneId = {});
    ~VideoRewardManager() override;

    bool hasFill() override;
    FuturePtr playVideo() override;
    bool isAdShowing() override { return _adShowing; }
    bool isLoading() const override { return _loading; }
    void loadRewardVideo() override;

    const std::string& lastError() const { return _lastError; }
    unsigned attemptCount() const { return _attemptCount; }
    unsigned compensationState() const { return _firstRewardCompensationState; }
    const std::string& zoneId() const { return _rewardVideoZoneId; }

private:
    void attach();
    void onLoaded();
    void onLoadFailed(const std::string& error);
    void onDisappeared();
    void startCompensation();
    void showCompensationInterstitial();
    void closeLoadingScreen();
    void failPlay(const char* key);
    Value attempts() const;

    std::shared_ptr<IAdMediationBridge> _bridge;
    std::shared_ptr<IAdManager> _adManager;
    std::shared_ptr<IAdMediationBridge::RewardedVideo> _rewardedVideo;
    std::string _rewardVideoZoneId;
    std::shared_ptr<TriggerFuture> _rewardedVideoCompleted;
    bool _loading = false;
    std::string _lastError;
    unsigned _attemptCount = 0;
    bool _adShowing = false;
    TimeMs _adWatchTimeThreshold = 25000;
    TimeMs _adAppearTime = 0;
    unsigned _firstRewardCompensationState = COMP_STATE_ENABLED;
    std::function<void()> _closeLoadingScreen;
    bool _waitingForStart = false;
    Timer _resetTimeout;
    Timer _closeGrace;
    Timer _messageTimer;
    Lifetime _lifetime;
};

}  // namespace qx
