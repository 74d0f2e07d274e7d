#pragma once

#include "core/native/IVideoRewardService.h"

namespace qx::test {

// A rewarded-video service that keeps the last record and counts preload requests.
class FakeVideoRewardService : public IVideoRewardService {
public:
    Value lastRecord;

    int loadRequests = 0;

    void updateFromServer(const Value& record) override { lastRecord = record; }
    void loadRewardVideo() override { ++loadRequests; }
    bool adShowing = false;
    bool isAdShowing() override { return adShowing; }
};

}  // namespace qx::test
