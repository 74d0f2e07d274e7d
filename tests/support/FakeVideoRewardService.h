#pragma once

#include "core/native/IVideoRewardService.h"

namespace qx::test {

// A rewarded-video service that keeps the last record.
class FakeVideoRewardService : public IVideoRewardService {
public:
    Value lastRecord;

    void updateFromServer(const Value& record) override { lastRecord = record; }
};

}  // namespace qx::test
