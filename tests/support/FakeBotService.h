#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "server/IBotService.h"

namespace qx::test {

// A bot service whose practice bot has the ids the test lists. Installed while it lives.
class FakeBotService : public IBotService {
public:
    explicit FakeBotService(std::vector<std::string> botIds) : botIds(std::move(botIds)) { IBotService::install(this); }
    ~FakeBotService() override;
    FakeBotService(const FakeBotService&) = delete;
    FakeBotService& operator=(const FakeBotService&) = delete;

    bool isPracticeBot(const std::vector<std::string>& ids) const override {
        return std::any_of(ids.begin(), ids.end(),
                           [this](const std::string& id) { return std::find(botIds.begin(), botIds.end(), id) != botIds.end(); });
    }

    bool isPvPBot(const std::vector<std::string>& ids) const override {
        return std::any_of(ids.begin(), ids.end(), [this](const std::string& id) {
            return std::find(pvpBotIds.begin(), pvpBotIds.end(), id) != pvpBotIds.end();
        });
    }
    std::vector<std::string> botIds;
    // The challenge bots' ids.
    std::vector<std::string> pvpBotIds;
};

}  // namespace qx::test
