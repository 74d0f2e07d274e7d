#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/DiacriticsFolder.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/IMusicShopController.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"
#include "shop/PlaylistCatalogFetcher.h"
#include "shop/ShopHomeContent.h"

namespace qx {

// The playlist catalogue: the server's playlist list (kept on disk on devices with room),
// category tree and shop-home sections, refreshed at most every 15 minutes; the new releases
// and re-releases and when they show; lookups, the shop's lists by category, region and text
// search, each remembered until the catalogue changes; the orderings of the shop screens; and
// the player's saved playlists, kept in the player's flag "savedList". One for the app's
// lifetime, made by the game object ("musicShopController"); it installs itself as the server
// layer's IMusicShopController while it lives.
//
// The lists it hands out are its memos: read-only, shared with every other caller until the
// next rebuild. A caller that wants another order sorts a copy.
class MusicShopController : public AbstractController, public IMusicShopController {
    struct Token {
        explicit Token() = default;
    };

public:
    // A remembered query result.
    using PlaylistList = std::shared_ptr<const std::vector<PlaylistPtr>>;

    // The refresh period that the preparation of a game asks of the playlist list: ten hours.
    static constexpr TimeMs PLAYLISTS_CATALOG_LONG_REFRESH_PERIOD = 36000000;
    // How long a release is live after its display time, in seconds: a week less 10 s.
    static constexpr double ONE_WEEK_MINUS_10_SECONDS = 604790;
    // The refresh periods of the category tree and of the shop home.
    static constexpr TimeMs CATEGORIES_REFRESH_PERIOD = 900000;
    static constexpr TimeMs HOME_PAGE_REFRESH_PERIOD = 900000;
    // Local storage of the last list's hash (written, never read back).
    static constexpr const char* RESPONSE_HASH_KEY = "PlaylistsCatalogResponseHash";
    // The player's flags of the saved list and of its older form.
    static constexpr const char* SAVED_LIST_FLAG = "savedList";
    static constexpr const char* WISHLIST_FLAG = "wishlist";
    // The built-in table of known names, under the app's assets.
    static constexpr const char* KNOWN_NAMES_FILE = "catalog/knownPlaylistNames.json";

    // The write flag of every store update of the catalogue.
    static inline bool savePlaylistInDB = false;

    // The controller, made on first use.
    static MusicShopController& instance();
    // Drops it (tests).
    static void resetInstance();

    explicit MusicShopController(Token);
    ~MusicShopController() override;
    MusicShopController(const MusicShopController&) = delete;
    MusicShopController& operator=(const MusicShopController&) = delete;

    // --- Playlist records ---

    // The stored playlist for one server playlist record ("genreId", else "id"), made or
    // updated key by key; null for a record without an id.
    static PlaylistPtr processPlaylistData(const Value& record);
    // processPlaylistData, for the server layer's callers.
    PlaylistPtr storePlaylistData(const Value& record) override { return processPlaylistData(record); }

    // --- Loading ---

    // Completes once the playlist list it relies on has been processed: the held fetch unless
    // forced or older than minRefreshPeriod (0: 15 minutes). Fails at once without a user id.
    FuturePtr refreshPlaylistsCatalogIfNecessary(bool forceRefresh = false, bool processForSearch = true,
                                                 TimeMs minRefreshPeriod = 0) override;
    // Starts the playlist-list request unless a fetch is held.
    void preFetchPlaylistsCatalog() override;
    // Completes with null once the category tree was rebuilt.
    FuturePtr refreshCategoriesIfNecessary(bool forceRefresh = false) override;
    // Completes with null once the shop-home sections were stored; at once without a token.
    FuturePtr refreshHomePageIfNecessary(bool forceRefresh = false) override;

    // The top-level categories: the children of "root", which is made and stored empty on
    // first use.
    std::vector<MusicShopCategoryPtr> categories();
    MusicShopCategoryPtr getCategoryById(const std::string& id) const override;
    // The shop-home sections; null before the first shop-home reply.
    std::shared_ptr<ShopHomeContent> homeContent() const;
    // A playlist list has been processed (the disk copy counts) since the start or the last
    // purge.
    bool isCatalogLoaded() const { return _catalogLoaded; }
    // The first-run playlist choice was just made: the next shop-home refresh sends.
    void setFtuePlaylistsJustChosen(bool value) override { _ftuePlaylistsJustChosen = value; }

    // The visible new releases in release order, computed at each read.
    std::vector<PlaylistPtr> newReleases() const override;
    // The visible started re-releases in release order, computed at each read.
    std::vector<PlaylistPtr> reReleases() const;
    // Not hidden, in the player's region, with a mastery race, no scheduled re-release and a
    // display time that has come.
    static bool filterNewRelease(const Playlist& playlist);
    // Not hidden, in the player's region, with a started re-release.
    static bool filterReRelease(const Playlist& playlist);
    // The release check: while a new release (else a re-release) is within its week, every
    // playlist shows from its display time on and the release rows get their order.
    void onPlaylistVisibilityChecker();

    // The server times of the next releases; writing a new value dispatches its signal.
    std::int32_t nextNewReleaseTimestamp() const { return _nextNewReleaseTimestamp; }
    void setNextNewReleaseTimestamp(std::int32_t value);
    std::int32_t nextReReleaseTimestamp() const { return _nextReReleaseTimestamp; }
    void setNextReReleaseTimestamp(std::int32_t value);
    // The release ids met in the shop-home rows, in order.
    const std::vector<std::string>& newReleaseIds() const { return _newReleaseIds; }
    const std::vector<std::string>& reReleaseIds() const { return _reReleaseIds; }

    Signal<>& categoriesUpdated() { return _categoriesUpdated; }
    Signal<>& homePageUpdated() { return _homePageUpdated; }
    Signal<>& playlistCatalogUpdated() { return _playlistCatalogUpdated; }
    Signal<std::int32_t>& nextNewReleaseTimeChanged() { return _nextNewReleaseTimeChanged; }
    Signal<std::int32_t>& nextReReleaseTimeChanged() { return _nextReReleaseTimeChanged; }

    // Logout, or new playlists in the player's configuration: the next refreshes send and the
    // catalogue counts as not loaded. The models, the disk copy, the releases and the query
    // caches stay.
    void purge() override;

    // --- Lookups ---

    // Every stored playlist, or only those not hidden; in no particular order.
    std::vector<PlaylistPtr> getAllPlaylists(bool includeHidden) const override;
    std::vector<PlaylistPtr> getPlaylistsForShop() const override { return getAllPlaylists(false); }
    PlaylistPtr getPlaylistById(const std::string& id) const override;
    PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const override;
    // Stored and not hidden.
    bool isPlaylistShoppable(const std::string& id) const override;
    // Owned by the player, or shoppable.
    bool isPlaylistSaveable(const std::string& id) const;
    // Sets tryForFree on the stored playlist of that id.
    void setTryForFree(const Playlist& playlist, bool flag);

    // --- Lists (remembered until the next rebuild) ---

    // "all": every shop playlist by name; else the category's shop playlists, artists last.
    PlaylistList getPlaylistsByCategory(const MusicShopCategory& category);
    PlaylistList getPlaylistsByCategory(const std::string& categoryId);
    // The region's own (not international) shop playlists, artists last.
    PlaylistList getPlaylistsByLocale(const std::string& locale);
    // The shop playlists whose names hold every word of the query, by name.
    PlaylistList getPlaylistsByTextSearch(const std::string& query);
    // The distinct locales of the international shop playlists, in the order met.
    std::vector<std::string> availableLocales() const;

    // --- Orderings: negative when a comes first ---

    int sortOnDisplayTimestamp(const Playlist& a, const Playlist& b) const;
    int sortOnMasteryRaceTimestamp(const Playlist& a, const Playlist& b) const;
    int sortByNewReleaseOrder(const Playlist& a, const Playlist& b) const;
    int sortByReReleaseOrder(const Playlist& a, const Playlist& b) const;
    int sortPlaylistsBySavedTimestamp(const Playlist& a, const Playlist& b);
    int sortPlaylistIdsBySavedTimestamp(const std::string& a, const std::string& b);

    // Empties the query memos and starts the normalization cache again from the built-in
    // names; the other shop names are normalized in scheduler jobs.
    void buildCatalogCachesAsync();

    // --- Saved list ---

    // The saved ids; with sortByTimeSaved the most recently saved first.
    std::vector<std::string> getSavedList(bool sortByTimeSaved = true) override;
    // Saves it now, once the flags and the catalogue are loaded and it can be saved.
    void addToSavedList(const std::string& playlistId) override;
    // Removes it, once the flags and the catalogue are loaded.
    void removeFromSavedList(const std::string& playlistId) override;
    // The saved time in server seconds; -1 when not saved.
    double getSavedTimestamp(const std::string& playlistId);
    bool isInSavedList(const std::string& playlistId) override;

private:
    // Loading.
    void processListData(const Value& reply, bool processForSearch, bool fromServer);
    PlaylistCatalogFetcher::Processor listProcessor(bool processForSearch);
    void processCategories(const Value& reply);
    MusicShopCategoryPtr buildCategory(const Value& entry);
    void processHomePage(const Value& reply);
    void onLoadError(const Value& error);
    static bool passesRegionTest(const Playlist& playlist);

    // Queries.
    int sortAlphabetically(const Playlist& a, const Playlist& b) const;
    int sortArtistsLastThenAlphabetically(const Playlist& a, const Playlist& b) const;
    // The text lower-cased, with its first right single quotation mark made an apostrophe and
    // its Latin letters folded; remembered until the next rebuild.
    const std::string& normalize(const std::string& text) const;
    PlaylistList remember(std::unordered_map<std::string, PlaylistList>& memo, const std::string& key,
                          std::vector<PlaylistPtr> list);

    // Saved list.
    Value readSavedList();
    Value savedListFromWishlist();
    void cleanSavedList(Value& savedList);
    bool savedListWritable() const;

    PlaylistCatalogFetcher _fetcher;
    bool _catalogLoaded = false;
    // A list from a server reply has been processed since the start or the last purge.
    bool _serverListProcessed = false;
    bool _ftuePlaylistsJustChosen = false;
    std::optional<TimeMs> _categoriesRequestTime;
    FuturePtr _categoriesRequest;
    std::optional<TimeMs> _homePageRequestTime;
    FuturePtr _homePageRequest;
    FuturePtr _errorPopup;
    std::vector<std::string> _newReleaseIds;
    std::vector<std::string> _reReleaseIds;
    std::int32_t _nextNewReleaseTimestamp = 0;
    std::int32_t _nextReReleaseTimestamp = 0;

    std::unordered_map<std::string, PlaylistList> _categoryMemo;
    std::unordered_map<std::string, PlaylistList> _localeMemo;
    std::unordered_map<std::string, PlaylistList> _searchMemo;
    // Input text to normalized text, filled on demand.
    mutable std::unordered_map<std::string, std::string> _normalized;
    DiacriticsFolder _folder;
    bool _savedListCleaned = false;

    Signal<> _categoriesUpdated;
    Signal<> _homePageUpdated;
    Signal<> _playlistCatalogUpdated;
    Signal<std::int32_t> _nextNewReleaseTimeChanged;
    Signal<std::int32_t> _nextReReleaseTimeChanged;
    Lifetime _lifetime;
};

}  // namespace qx
