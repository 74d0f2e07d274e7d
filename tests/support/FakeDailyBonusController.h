#pragma once

#include <optional>

#include "core/async/Future.h"
#include "server/IDailyBonusController.h"

namespace qx::test {

// A daily-bonus controller whose due reward has the given running day index (none: nothing
// due); installed for the time it lives.
class FakeDailyBonusController : public IDailyBonusController {
public:
    FakeDailyBonusController() { IDailyBonusController::install(this); }
    ~FakeDailyBonusController() override {
        if (IDailyBonusController::installed() == this) IDailyBonusController::install(nullptr);
    }
    FakeDailyBonusController(const FakeDailyBonusController&) = delete;
    FakeDailyBonusController& operator=(const FakeDailyBonusController&) = delete;

    void setNextRewardTime(double) override {}
    FuturePtr getOrFetchDailyBonusData() override { return Future::completed(); }
    std::optional<int> rewardToGrantFullDayIndex() const override { return fullDayIndex; }

    std::optional<int> fullDayIndex;
};

}  // namespace qx::test
