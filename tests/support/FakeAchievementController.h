#pragma once

#include <vector>

#include "server/IAchievementController.h"

namespace qx::test {

// Records the replies it is handed. Installed while it lives.
class FakeAchievementController : public IAchievementController {
public:
    FakeAchievementController() { IAchievementController::install(this); }
    ~FakeAchievementController() override;
    FakeAchievementController(const FakeAchievementController&) = delete;
    FakeAchievementController& operator=(const FakeAchievementController&) = delete;

    void handleAchievementResponse(const Value& reply) override { replies.push_back(reply); }

    std::vector<Value> replies;
};

}  // namespace qx::test
