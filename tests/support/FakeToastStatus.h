/*
 * Keeps the toast timestamps in public fields that a test can preset or read back, and installs
 * itself on construction. The setters share one private helper that stamps a field with the
 * current time in seconds and appends a label to a list.
 */
#pragma once

#include <cstdint>
#include <vector>
#include <string>

#include "core/util/TimeUtil.h"
#include "ui/IToastStatus.h"

namespace qx::test {

// Toast status flags held in fields; setting one records it and stores the device time.
// Installed while it lives.
class FakeToastStatus : public IToastStatus {
public:
    FakeToastStatus() { IToastStatus::install(this); }
    ~FakeToastStatus() override;
    FakeToastStatus(const FakeToastStatus&) = delete;
    FakeToastStatus& operator=(const FakeToastStatus&) = delete;

    std::int64_t thirdPvpQuizCompleteTimestamp() override { return thirdQuiz; }
    std::int64_t getToastTryNewPlaylist() override { return tryNew; }
    std::int64_t getToastNewReleasesAvailable() override { return newReleases; }
    std::int64_t getToastYouhaveEnoughCoins() override { return enoughCoins; }
    void setToastTryNewPlaylist() override { set(tryNew, "tryNew"); }
    void setToastNewReleasesAvailable() override { set(newReleases, "newReleases"); }
    void setToastYouhaveEnoughCoins() override { set(enoughCoins, "enoughCoins"); }

    // No setter writes this one; a test assigns it directly.
    std::int64_t thirdQuiz = 0;
    std::int64_t tryNew = 0;
    std::int64_t newReleases = 0;
    std::int64_t enoughCoins = 0;
    // Labels in call order with repeats kept: two setToastTryNewPlaylist calls give {"tryNew",
    // "tryNew"}.
    std::vector<std::string> sets;

private:
    void set(std::int64_t& flag, const char* name) {
        flag = TimeUtil::getCurrentTimestampInSeconds();
        sets.emplace_back(name);
    }
};

}  // namespace qx::test
