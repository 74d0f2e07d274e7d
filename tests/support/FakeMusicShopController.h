#pragma once

#include <map>
#include <string>

#include "server/IMusicShopController.h"

namespace qx::test {

// The playlist catalogue with the playlists the test puts in; counts its purges. Installed
// while it lives.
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
    void purge() override { ++purges; }
    void preFetchPlaylistsCatalog() override { ++prefetches; }

    std::map<std::string, PlaylistPtr> playlists;
    int purges = 0;
    int prefetches = 0;
};

}  // namespace qx::test
