#pragma once

#include <functional>

#include <optional>

#include "core/async/Future.h"
#include "server/IDailyBonusController.h"

namespace qx::test {

// A daily-bonus controller answering the next reward time and the due reward's running day index
// it holds (none: nothing due); installed while it lives.
class FakeDailyBonusController : public IDailyBonusController {
public:
    FakeDailyBonusController() { IDailyBonusController::install(this); }
    ~FakeDailyBonusController() override;
    FakeDailyBonusController(const FakeDailyBonusController&) = delete;
    FakeDailyBonusController& operator=(const FakeDailyBonusController&) = delete;

    void setNextRewardTime(double seconds) override { next = seconds; }
    // Counts the asks; runs onFetch when set (it may hand the player a calendar) and answers its
    // future, else succeeds at once.
    FuturePtr getOrFetchDailyBonusData() override {
        ++fetches;
        return onFetch ? onFetch() : Future::completed();
    }
    int fetches = 0;
    std::function<FuturePtr()> onFetch;
    Signal<std::shared_ptr<DailyBonus>>* dailyBonusCollectedSignal() override { return &collected; }
    Signal<std::shared_ptr<DailyBonus>> collected;
    double nextRewardTime() const override { return next; }
    std::optional<int> rewardToGrantFullDayIndex() const override { return fullDayIndex; }

    double next = -1;
    std::optional<int> fullDayIndex;
};

}  // namespace qx::test
