#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/native/IVideoRewardService.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// The free-ticket video offer: its state from the server's ticket data, the network and the
// video's fill; a play through the rewarded-video manager, then the ticket claim.
class VideoRewardService final : public IVideoRewardService {
public:
    static constexpr TimeMs COMPUTE_STATE_INTERVAL = 2000;
    static constexpr const char* VIDEO_AD_BUTTON_HIT_FLAG = "videoAdButtonHit";
    static constexpr const char* CLAIM_PATH = "api/v3/shop/tickets/claim";

    explicit VideoRewardService(std::shared_ptr<IVideoRewardManager> videoAdNetwork);
    ~VideoRewardService() override;

    void loadRewardVideo() override;
    double waitingProgress() const override;
    std::string state() const override;
    FuturePtr playVideo(bool showFirstTimePopup = false) override;
    void updateFromServer(const Value& data) override;
    double getSecondsLeftBeforeAvailable() override;
    IVideoRewardManager* videoRewardManager() override { return _videoAdNetwork.get(); }
    bool isAdShowing() override { return _videoAdNetwork && _videoAdNetwork->isAdShowing(); }

    bool canPlayAd();
    bool hasFill();
    // The claim's success: the reply's tickets go to the player, then the got-a-ticket popup.
    void onTicketAwardedSuccess(const Value& ticketData);

private:
    void computeState() const;
    void setState(const std::string& state) const;
    FuturePtr playAndClaim();
    FuturePtr claimTicket();
    double now() const;

    mutable bool _initialized = false;
    mutable std::string _currentState = NOT_INITIALIZED;
    std::shared_ptr<IVideoRewardManager> _videoAdNetwork;
    double _nextVideoAvailableTime = 0;
    double _intervalBetweenVideoAds = -1;
    mutable std::int64_t _lastComputeStateTime = -1;
    mutable bool _isNewToParty = true;
    mutable Timer _refreshStateTimer;
    // The play under way (a video, then its claim); null or settled when none.
    FuturePtr _playing;
    Lifetime _lifetime;
};

}  // namespace qx
