#pragma once

namespace qx {

// The states of the video ticket offer.
class VideoRewardServiceState {
public:
    VideoRewardServiceState() = delete;
    static constexpr const char* NOT_INITIALIZED = "NOT_INITIALIZED";
    static constexpr const char* NO_VIDEO_AVAILABLE = "NO_VIDEO_AVAILABLE";
    static constexpr const char* WAITING_FOR_TIMER = "WAITING_FOR_TIMER";
    static constexpr const char* VIDEO_AVAILABLE = "VIDEO_AVAILABLE";
};

}  // namespace qx
