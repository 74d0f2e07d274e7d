#pragma once

#include "core/async/Future.h"
#include "core/native/AdEvent.h"
#include "platform/EventDispatcher.h"

namespace qx {

// The rewarded-video network: whether a video is ready, playing one, and whether one is on
// screen. It dispatches AdEvent::AD_WAS_CLOSED when a video closes.
class IVideoRewardManager : public EventDispatcher {
public:
    ~IVideoRewardManager() override = default;

    // A video is loaded (or the first-reward compensation is still on).
    virtual bool hasFill() = 0;
    // Succeeds when the video was watched; fails with a translated message text. A play while
    // one runs gets that play's future.
    virtual FuturePtr playVideo() = 0;
    // A video is on screen.
    virtual bool isAdShowing() = 0;
    // Starts loading a video unless one is ready or loading (in the EU only after ad consent);
    // nothing where there is no network.
    virtual void loadRewardVideo() {}
    // A load is running.
    virtual bool isLoading() const { return false; }
};

}  // namespace qx
