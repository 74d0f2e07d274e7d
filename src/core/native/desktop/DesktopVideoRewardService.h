#pragma once

#include <string>

#include "core/native/IVideoRewardService.h"

namespace qx {

// No rewarded videos.
class DesktopVideoRewardService final : public IVideoRewardService {
public:
    // Does nothing.
    void updateFromServer(const Value&) override {}
    // Does nothing: there is no video network.
    void loadRewardVideo() override {}
    // Never a video.
    std::string state() const override { return NO_VIDEO_AVAILABLE; }
    double waitingProgress() const override { return 0; }
    // Never waiting.
    double getSecondsLeftBeforeAvailable() override { return 0; }
    // Fails at once: there is no video to play.
    FuturePtr playVideo(bool) override { return Future::failed(Value(std::string(NO_VIDEO_AVAILABLE))); }
};

}  // namespace qx
