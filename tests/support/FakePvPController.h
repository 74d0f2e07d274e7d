#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/IPvPController.h"

namespace qx::test {

// The challenge controller: the challenge per opponent id that the test sets; records the ids
// asked for. Installed while it lives.
class FakePvPController : public IPvPController {
public:
    FakePvPController() { IPvPController::install(this); }
    ~FakePvPController() override {
        if (IPvPController::installed() == this) IPvPController::install(nullptr);
    }
    FakePvPController(const FakePvPController&) = delete;
    FakePvPController& operator=(const FakePvPController&) = delete;

    PvPStatusPtr getPvpStatus(const std::string& opponentId) const override {
        asked.push_back(opponentId);
        auto it = statuses.find(opponentId);
        return it == statuses.end() ? nullptr : it->second;
    }

    PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const override {
        auto it = byFacebookId.find(facebookId);
        return it == byFacebookId.end() ? nullptr : it->second;
    }
    std::map<std::string, double, std::less<>>& deletedPvps() override { return deleted; }
    void fetchAndProcessBestMatchesDetails() override { ++bestMatchFetches; }

    std::map<std::string, PvPStatusPtr> statuses;
    std::map<std::string, PvPStatusPtr> byFacebookId;
    std::map<std::string, double, std::less<>> deleted;
    int bestMatchFetches = 0;
    mutable std::vector<std::string> asked;
};

}  // namespace qx::test
