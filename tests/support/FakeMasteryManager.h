#pragma once

#include "server/IMasteryManager.h"

namespace qx::test {

// A mastery manager with its rule (mastered from 2000 xp) that answers the global experience
// set. Installed while it lives.
class FakeMasteryManager : public IMasteryManager {
public:
    FakeMasteryManager() { IMasteryManager::install(this); }
    ~FakeMasteryManager() override {
        if (IMasteryManager::installed() == this) IMasteryManager::install(nullptr);
    }
    FakeMasteryManager(const FakeMasteryManager&) = delete;
    FakeMasteryManager& operator=(const FakeMasteryManager&) = delete;

    int globalXp = 0;

    bool hasMasteredGenre(int xp) const override { return xp >= 2000; }
    int getGlobalMasteryXp(const User&) override { return globalXp; }
};

}  // namespace qx::test
