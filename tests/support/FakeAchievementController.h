#pragma once

#include <vector>

#include "server/IAchievementController.h"

namespace qx::test {

// Records the replies it is handed and the lists asked for. Installed while it lives.
class FakeAchievementController : public IAchievementController {
public:
    FakeAchievementController() { IAchievementController::install(this); }
    ~FakeAchievementController() override;
    FakeAchievementController(const FakeAchievementController&) = delete;
    FakeAchievementController& operator=(const FakeAchievementController&) = delete;

    void handleAchievementResponse(const Value& reply) override { replies.push_back(reply); }
    void showAchievements() override { ++listsShown; }

    std::vector<Value> replies;
    // How often the own list was asked for.
    int listsShown = 0;
};

}  // namespace qx::test
