#pragma once

#include <memory>
#include <vector>

#include "server/IPartyService.h"

namespace qx::test {

// A party service that makes one badge per key of the object (level from its `level`) and
// records the objects it was given. Installed while it lives.
class FakePartyService : public IPartyService {
public:
    FakePartyService() { IPartyService::install(this); }
    ~FakePartyService() override {
        if (IPartyService::installed() == this) IPartyService::install(nullptr);
    }
    FakePartyService(const FakePartyService&) = delete;
    FakePartyService& operator=(const FakePartyService&) = delete;

    void updateCoinBalanceCache(int) override {}
    void updatePowerupBalanceCache(int) override {}
    void updateTicketBalanceCache(int) override {}
    std::vector<PartyBadgePtr> processBadges(const Value& badges) override {
        processed.push_back(badges);
        std::vector<PartyBadgePtr> out;
        if (const ValueObject* object = badges.asObject())
            for (const auto& key : object->keys())
                out.push_back(std::make_shared<PartyBadge>(key, 1, 0, static_cast<int>(badges.get(key).get("level").toInt())));
        return out;
    }

    std::vector<Value> processed;
};

}  // namespace qx::test
