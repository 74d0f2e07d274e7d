#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "server/UserCategory.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"

namespace qx {

class PlaylistService;
class User;

// The playlists a player receives at the start of the onboarding: the configured matrix of
// playlists by decade and genre (resolved against the catalogue at init), the demographic
// defaults for a skip, and fallbacks from the whole catalogue; playlists the player owns are
// never offered, and the list has exactly the player's number of playlists or is empty. It also
// turns the player's choice of tastes into category preferences and party types. Owned by one
// PlaylistService.
class PlaylistPersonalizationService {
public:
    // The genre order of the any-decade row, or the error "No Genres!" without that row.
    struct Genres {
        std::vector<MusicShopCategoryPtr> genres;
        std::optional<std::string> error;
    };

    static constexpr const char* ANY_DECADE_ID = "all";
    static constexpr const char* NO_GENRES_ERROR = "No Genres!";
    // The user flag of the chosen category ids.
    static constexpr const char* CATEGORY_PREFERENCES_FLAG = "categoryPreferences";

    PlaylistPersonalizationService(std::shared_ptr<User> user, const PlaylistService& owner);
    PlaylistPersonalizationService(const PlaylistPersonalizationService&) = delete;
    PlaylistPersonalizationService& operator=(const PlaylistPersonalizationService&) = delete;

    // Reads the counts and builds the matrix from "playlistPersonalizationData"; keeps the
    // demographic entries and the default ids for later.
    void init(const Value& config);
    // The decade categories in configuration order, without the any-decade one.
    const std::vector<MusicShopCategoryPtr>& getDecades() const { return _decades; }
    Genres getGenres() const;
    // Records the choice (none and none for a skip), and sets the player's party types and
    // "categoryPreferences" from it.
    void setSelectedGenreAndDecadeCategories(const std::vector<MusicShopCategoryPtr>& genres,
                                             const MusicShopCategoryPtr& decade);
    // Exactly getLimit() playlists the player does not own, or none.
    std::vector<PlaylistPtr> getPersonalizedPlaylists() const;
    // The number of playlists for the category (the player's current one when none).
    std::size_t getLimit(const std::optional<UserCategory>& category = std::nullopt) const;
    // Forgets the player, the categories and the matrix.
    void destroy();

private:
    struct Row {
        std::vector<MusicShopCategoryPtr> order;
        // A genre of the order without a list here has no configured playlist ids.
        std::map<const MusicShopCategory*, std::vector<PlaylistPtr>> lists;
    };
    class Result;

    const Row* rowOf(const MusicShopCategoryPtr& decade) const;
    void offerChoice(Result& result, bool isNew) const;
    void offerSkip(Result& result, bool isNew, std::size_t limit) const;
    void offerFallbacks(Result& result, std::size_t limit) const;
    std::vector<std::string> demographicDefaultIds() const;

    std::shared_ptr<User> _user;
    const PlaylistService& _owner;
    std::vector<MusicShopCategoryPtr> _decades;
    MusicShopCategoryPtr _anyDecade;
    std::map<const MusicShopCategory*, Row> _matrix;
    Value _demographics = Value::list();
    Value _defaultIds = Value::list();
    std::size_t _newUserQuantity = 0;
    std::size_t _lapsedUserQuantity = 0;
    std::size_t _activeUserQuantity = 0;
    std::vector<MusicShopCategoryPtr> _selectedGenres;
    MusicShopCategoryPtr _selectedDecade;
};

}  // namespace qx
