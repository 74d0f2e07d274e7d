#pragma once

#include "core/native/IVideoRewardService.h"

namespace qx {

// No rewarded videos.
class DesktopVideoRewardService final : public IVideoRewardService {
public:
    // Does nothing.
    void updateFromServer(const Value&) override {}
    // Does nothing: there is no video network.
    void loadRewardVideo() override {}
};

}  // namespace qx
