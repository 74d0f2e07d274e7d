#pragma once

#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "server/ProfileId.h"
#include "ui/IProfileController.h"

namespace qx::test {

// A profile controller that records the details fetches and hands out futures the test
// completes. Installed while it lives.
class FakeProfileController : public IProfileController {
public:
    struct Fetch {
        std::string playerId;
        TriggerFuturePtr future;
    };

    FakeProfileController() { IProfileController::install(this); }
    ~FakeProfileController() override {
        if (IProfileController::installed() == this) IProfileController::install(nullptr);
    }
    FakeProfileController(const FakeProfileController&) = delete;
    FakeProfileController& operator=(const FakeProfileController&) = delete;

    FuturePtr fetchProfileDetails(const ProfileId& profileId) override {
        fetches.push_back({profileId.profileId().value_or(""), std::make_shared<TriggerFuture>()});
        return fetches.back().future;
    }

    std::vector<Fetch> fetches;
};

}  // namespace qx::test
