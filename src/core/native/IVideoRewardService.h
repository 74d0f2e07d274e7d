#pragma once

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// Rewarded videos (the rest belongs to the ads feature).
class IVideoRewardService {
public:
    virtual ~IVideoRewardService() = default;

    // Takes intervalBetweenVideoAds and timeToNextVideoAd from the ticket record.
    virtual void updateFromServer(const Value& record) = 0;
    // Asks the video network to preload a rewarded video, so that one is ready later.
    virtual void loadRewardVideo() = 0;

    // A rewarded video is on screen.
    virtual bool isAdShowing() { return false; }

    // Dispatched when the availability of rewarded videos may have changed (also on a return
    // to the app, so that views showing it read it again).
    Signal<>& onStateChanged() { return _stateChanged; }

private:
    Signal<> _stateChanged;
};

}  // namespace qx
