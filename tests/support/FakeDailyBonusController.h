#pragma once

#include "core/async/Future.h"
#include "server/IDailyBonusController.h"

namespace qx::test {

// Answers the next reward time it holds; installed while it lives.
class FakeDailyBonusController : public IDailyBonusController {
public:
    FakeDailyBonusController() { IDailyBonusController::install(this); }
    ~FakeDailyBonusController() override {
        if (IDailyBonusController::installed() == this) IDailyBonusController::install(nullptr);
    }
    FakeDailyBonusController(const FakeDailyBonusController&) = delete;
    FakeDailyBonusController& operator=(const FakeDailyBonusController&) = delete;

    double next = -1;
    void setNextRewardTime(double seconds) override { next = seconds; }
    FuturePtr getOrFetchDailyBonusData() override { return Future::completed(); }
    double nextRewardTime() const override { return next; }
};

}  // namespace qx::test
