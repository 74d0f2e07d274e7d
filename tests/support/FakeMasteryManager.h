#pragma once

#include "server/IMasteryManager.h"

namespace qx::test {

// The mastery manager's rule: mastered from 2000 xp. Installed while it lives.
class FakeMasteryManager : public IMasteryManager {
public:
    FakeMasteryManager() { IMasteryManager::install(this); }
    ~FakeMasteryManager() override {
        if (IMasteryManager::installed() == this) IMasteryManager::install(nullptr);
    }
    FakeMasteryManager(const FakeMasteryManager&) = delete;
    FakeMasteryManager& operator=(const FakeMasteryManager&) = delete;

    bool hasMasteredGenre(int xp) const override { return xp >= 2000; }
};

}  // namespace qx::test
