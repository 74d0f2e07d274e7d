#pragma once

#include <string>

#include "core/async/Future.h"
#include "core/native/IVideoRewardManager.h"
#include "core/native/VideoRewardServiceState.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// Rewarded videos (the rest belongs to the ads feature).
class IVideoRewardService {
public:
    // The states of the service.
    static constexpr const char* NOT_INITIALIZED = VideoRewardServiceState::NOT_INITIALIZED;
    static constexpr const char* NO_VIDEO_AVAILABLE = VideoRewardServiceState::NO_VIDEO_AVAILABLE;
    static constexpr const char* WAITING_FOR_TIMER = VideoRewardServiceState::WAITING_FOR_TIMER;
    static constexpr const char* VIDEO_AVAILABLE = VideoRewardServiceState::VIDEO_AVAILABLE;

    virtual ~IVideoRewardService() = default;

    // Takes intervalBetweenVideoAds and timeToNextVideoAd from the ticket record.
    virtual void updateFromServer(const Value& record) = 0;
    // Asks the video network to preload a rewarded video, so that one is ready later.
    virtual void loadRewardVideo() = 0;

    // The video network itself; null where there is none.
    virtual IVideoRewardManager* videoRewardManager() { return nullptr; }

    // A rewarded video is on screen.
    virtual bool isAdShowing() { return false; }

    // One of the four states above.
    virtual std::string state() const = 0;
    // The elapsed share (0 to 1) of the wait while WAITING_FOR_TIMER, 1 while VIDEO_AVAILABLE,
    // else 0.
    virtual double waitingProgress() const = 0;
    // Recomputes the state, then the seconds until the next free video (never negative) while
    // WAITING_FOR_TIMER, else 0.
    virtual double getSecondsLeftBeforeAvailable() { return 0; }
    // Plays a video (the first time after its explanation when asked), then claims the free
    // ticket; fails when no video can play or the video or the claim fails. A play while one
    // runs gets that play's future.
    virtual FuturePtr playVideo(bool showFirstTimePopup) = 0;

    // Dispatched when the availability of rewarded videos may have changed (also on a return
    // to the app, so that views showing it read it again).
    Signal<>& onStateChanged() { return _stateChanged; }

private:
    Signal<> _stateChanged;
};

}  // namespace qx
