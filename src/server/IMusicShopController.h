#pragma once

#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the playlist catalogue controller, which implements it and installs
// itself when it is created.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;

    // A catalogue playlist by id; null when the catalogue does not hold it or hides it.
    virtual PlaylistPtr getPlaylistById(const std::string& id) const {
        PlaylistPtr playlist = getPlaylistByIdIncludeHidden(id);
        return playlist && !playlist->isHidden() ? playlist : nullptr;
    }
    // A catalogue playlist by id, hidden ones included; null when unknown.
    virtual PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const = 0;
    // Every playlist that is not hidden.
    virtual std::vector<PlaylistPtr> getPlaylistsForShop() const { return {}; }
    // Every playlist of the catalogue in store order, the hidden ones too when asked.
    virtual std::vector<PlaylistPtr> getAllPlaylists(bool includeHidden) const {
        return includeHidden ? std::vector<PlaylistPtr>() : getPlaylistsForShop();
    }
    // Creates or updates the catalogue's playlist of a server playlist record (keyed by its
    // `genreId`, else its `id`), keeps it and returns it; null when the record names no playlist.
    // None by default.
    virtual PlaylistPtr storePlaylistData(const Value& record) {
        (void)record;
        return nullptr;
    }
    // Forgets the catalogue and marks it not loaded, so that it is fetched again.
    virtual void purge() = 0;
    // Whether the playlist is in the player's saved list.
    virtual bool isInSavedList(const std::string& playlistId) = 0;
    // The ids of the player's saved playlists (by the time they were saved when asked); none by
    // default.
    virtual std::vector<std::string> getSavedList(bool sortByTimeSaved = true) {
        (void)sortByTimeSaved;
        return {};
    }
    // Saves the playlist when the flags and the catalogue are loaded and it can be saved.
    virtual void addToSavedList(const std::string& playlistId) = 0;
    // Removes it when the flags and the catalogue are loaded.
    virtual void removeFromSavedList(const std::string& playlistId) = 0;
    // The catalogue's new releases, in new-release order; none by default.
    virtual std::vector<PlaylistPtr> newReleases() const { return {}; }
    // Completes once the playlist list has been processed: fetched again when forced, when it
    // was not fetched in this run or its last fetch began more than minRefreshPeriod ago (0:
    // 15 minutes). Completed at once by default.
    virtual FuturePtr refreshPlaylistsCatalogIfNecessary(bool forceRefresh = false, bool processForSearch = true,
                                                         TimeMs minRefreshPeriod = 0) {
        (void)forceRefresh, (void)processForSearch, (void)minRefreshPeriod;
        return Future::completed();
    }
    // Completes once the category tree is at hand: fetched again when forced, missing or older
    // than its refresh period. Completed at once by default.
    virtual FuturePtr refreshCategoriesIfNecessary(bool forceRefresh = false) {
        (void)forceRefresh;
        return Future::completed();
    }
    // Completes once the shop-home sections are at hand, on the same terms. Completed at once by
    // default.
    virtual FuturePtr refreshHomePageIfNecessary(bool forceRefresh = false) {
        (void)forceRefresh;
        return Future::completed();
    }
    // A category of the tree by id; null when unknown (always by default).
    virtual MusicShopCategoryPtr getCategoryById(const std::string& id) const {
        (void)id;
        return nullptr;
    }
    // Starts the prefetch of the playlist catalogue.
    virtual void preFetchPlaylistsCatalog() = 0;
    // Whether the catalogue can sell the playlist: it holds it and does not hide it.
    virtual bool isPlaylistShoppable(const std::string& id) const { return getPlaylistById(id) != nullptr; }

    // The installed one; null while the higher class does not exist.
    static IMusicShopController* installed() { return InstalledSlot<IMusicShopController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* value) { InstalledSlot<IMusicShopController>::set(value); }
};

}  // namespace qx
