#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/IMasteryManager.h"
#include "server/IMusicShopController.h"
#include "server/IPartyService.h"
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

    std::map<std::string, PvPStatusPtr> statuses;
    mutable std::vector<std::string> asked;
};

// The playlist catalogue with the playlists the test puts in. Installed while it lives.
class FakeMusicShopController : public IMusicShopController {
public:
    FakeMusicShopController() { IMusicShopController::install(this); }
    ~FakeMusicShopController() override {
        if (IMusicShopController::installed() == this) IMusicShopController::install(nullptr);
    }
    FakeMusicShopController(const FakeMusicShopController&) = delete;
    FakeMusicShopController& operator=(const FakeMusicShopController&) = delete;

    PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const override {
        auto it = playlists.find(id);
        return it == playlists.end() ? nullptr : it->second;
    }

    std::map<std::string, PlaylistPtr> playlists;
};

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
