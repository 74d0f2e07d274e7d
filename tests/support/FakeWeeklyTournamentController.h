#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IWeeklyTournamentController.h"

namespace qx::test {

// Records each call as "WeeklyTournamentController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeWeeklyTournamentController : public IWeeklyTournamentController {
    std::vector<std::string> _own;

public:
    explicit FakeWeeklyTournamentController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IWeeklyTournamentController::install(this); }
    ~FakeWeeklyTournamentController() override;
    FakeWeeklyTournamentController(const FakeWeeklyTournamentController&) = delete;
    FakeWeeklyTournamentController& operator=(const FakeWeeklyTournamentController&) = delete;

    std::vector<std::string>& calls;
    double weeklyScoreResetTimestamp() const override {
        return resetTimestamp;
    }
    void setWeeklyScoreResetTimestamp(std::int64_t value) override {
        calls.push_back("WeeklyTournamentController.setWeeklyScoreResetTimestamp:" + std::to_string(value));
    }
    double resetTimestamp = 0;
};

}  // namespace qx::test
