#pragma once

#include <string>
#include <vector>

#include "server/IMasteryManager.h"

namespace qx::test {

// A mastery manager with its rule (mastered from 2000 xp) that answers the global experience
// set. Installed while it lives.
class FakeMasteryManager : public IMasteryManager {
public:
    FakeMasteryManager() { IMasteryManager::install(this); }
    ~FakeMasteryManager() override;
    FakeMasteryManager(const FakeMasteryManager&) = delete;
    FakeMasteryManager& operator=(const FakeMasteryManager&) = delete;

    int globalXp = 0;

    bool hasMasteredGenre(int xp) const override { return xp >= 2000; }
    int getGlobalMasteryXp(const User&) override { return globalXp; }
    // The level from the thresholds 6, 30, 100, 500 and 2000; no completion.
    MasteryItem getMasteryFromXp(int xp) const override {
        int level = 0;
        for (int threshold : {6, 30, 100, 500, 2000}) level += xp >= threshold ? 1 : 0;
        return MasteryItem(level, 0, 0);
    }
    // Records "playlistId=xp".
    void updateUserGenreMastery(const std::string& genreId, int xp) override {
        masteryUpdates.push_back(genreId + "=" + std::to_string(xp));
    }
    std::vector<std::string> masteryUpdates;
};

}  // namespace qx::test
