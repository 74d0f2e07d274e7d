#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/IMusicShopController.h"

namespace qx::test {

// The playlist catalogue with the playlists the test puts in; counts its purges; keeps each
// playlist record it is given (as a playlist of the record's `genreId`, else `id`) and records
// the record. Installed while it lives.
class FakeMusicShopController : public IMusicShopController {
public:
    FakeMusicShopController() { IMusicShopController::install(this); }
    ~FakeMusicShopController() override;
    FakeMusicShopController(const FakeMusicShopController&) = delete;
    FakeMusicShopController& operator=(const FakeMusicShopController&) = delete;

    PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const override {
        auto it = playlists.find(id);
        return it == playlists.end() ? nullptr : it->second;
    }
    PlaylistPtr storePlaylistData(const Value& record) override {
        stored.push_back(record);
        const Value& id = record.has("genreId") ? record.get("genreId") : record.get("id");
        if (id.isNull()) return nullptr;
        Value named = record.deepCopy();
        named.set("id", id);
        return playlists[id.toText()] = Playlist::fromObject(named);
    }
    void purge() override { ++purges; }
    bool isInSavedList(const std::string& id) override { return saved.count(id) > 0; }
    std::vector<std::string> getSavedList(bool) override { return {saved.begin(), saved.end()}; }
    void addToSavedList(const std::string& id) override { saved.insert(id); }
    void removeFromSavedList(const std::string& id) override { saved.erase(id); }

    std::vector<PlaylistPtr> newReleases() const override { return releases; }
    // The playlists put in that are not hidden.
    std::vector<PlaylistPtr> getPlaylistsForShop() const override {
        std::vector<PlaylistPtr> shown;
        for (const auto& [id, playlist] : playlists)
            if (playlist && !playlist->isHidden()) shown.push_back(playlist);
        return shown;
    }

    // The playlists put in, by id, the hidden ones when asked.
    std::vector<PlaylistPtr> getAllPlaylists(bool includeHidden) const override {
        std::vector<PlaylistPtr> all;
        for (const auto& [id, playlist] : playlists)
            if (playlist && (includeHidden || !playlist->isHidden())) all.push_back(playlist);
        return all;
    }

    void preFetchPlaylistsCatalog() override { ++prefetches; }
    // Records "force/search/minAge" and answers with catalogueRefresh (completed when unset).
    FuturePtr refreshPlaylistsCatalogIfNecessary(bool force, bool search, TimeMs minAge) override {
        refreshes.push_back(std::to_string(force) + "/" + std::to_string(search) + "/" + std::to_string(minAge));
        return catalogueRefresh ? catalogueRefresh : Future::completed();
    }

    // Records "categories" and answers with categoriesRefresh (completed when unset).
    FuturePtr refreshCategoriesIfNecessary(bool) override {
        refreshes.push_back("categories");
        return categoriesRefresh ? categoriesRefresh : Future::completed();
    }
    // Records "homePage" and answers with homePageRefresh (completed when unset).
    FuturePtr refreshHomePageIfNecessary(bool) override {
        refreshes.push_back("homePage");
        return homePageRefresh ? homePageRefresh : Future::completed();
    }
    MusicShopCategoryPtr getCategoryById(const std::string& id) const override {
        auto it = categories.find(id);
        return it == categories.end() ? nullptr : it->second;
    }

    std::map<std::string, PlaylistPtr> playlists;
    std::map<std::string, MusicShopCategoryPtr> categories;
    std::vector<Value> stored;
    int purges = 0;
    int prefetches = 0;
    std::set<std::string> saved;
    std::vector<PlaylistPtr> releases;
    std::vector<std::string> refreshes;
    FuturePtr catalogueRefresh;
    FuturePtr categoriesRefresh;
    FuturePtr homePageRefresh;
};

}  // namespace qx::test
