#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "ftue/PlaylistPersonalizationService.h"
#include "platform/Lifetime.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"

namespace qx {

class DisplayObject;
class User;

// The onboarding flow's playlists for one run of the flow: the catalogue refresh, the decades
// and genres offered, the player's personalized list and its grant by the server, and the
// playlist picked for the first quiz with its cover's display.
class PlaylistService {
public:
    // The page name of the tracked choice.
    static constexpr const char* TRACKING_PAGE_NAME = "ftue personalize playlists";

    explicit PlaylistService(std::shared_ptr<User> user);
    ~PlaylistService();
    PlaylistService(const PlaylistService&) = delete;
    PlaylistService& operator=(const PlaylistService&) = delete;

    // Refreshes the catalogue's categories, playlist list and shop home at once; succeeds when
    // all three did, fails (logged) on the first failure.
    FuturePtr refreshCategoriesAndPlaylistCatalog();
    // With the onboarding configuration: builds the personalization and keeps the region
    // substitutes ("playlistLocalizedSubstitutes").
    void init(const Value& config);
    const std::vector<MusicShopCategoryPtr>& getDecades() const;
    PlaylistPersonalizationService::Genres getGenres() const;
    // The player's choice (none and none for a skip): records it, computes the list, grants it
    // to the player and tracks the choice.
    void setSelectedGenreAndDecadeCategories(const std::vector<MusicShopCategoryPtr>& genres,
                                             const MusicShopCategoryPtr& decade);
    // The personalized list: built when none or an empty one is held (from the owned playlists
    // once "pickedInitialPlaylists" is set), cut to the player's number and kept.
    const std::vector<PlaylistPtr>& getPlaylistsForFTUE();

    // A new list with each id replaced by its substitute in the player's region, if any.
    std::vector<std::string> substitutePlaylistIdsByRegion(const std::vector<std::string>& ids) const;
    std::string substitutePlaylistIdByRegion(const std::string& id) const;

    // The playlist picked for the first quiz, and the display of its cover on the pick screen.
    PlaylistPtr selectedPlaylist;
    std::shared_ptr<DisplayObject> selectedPlaylistDisplay;

    // Forgets the player, the personalization and the list; the selection stays.
    void destroy();

private:
    // The running campaign's playlist takes the list's last place.
    static void addCampaignPlaylist(std::vector<PlaylistPtr>& list);
    void addPlaylistsToUser(const std::vector<PlaylistPtr>& playlists);
    void onPickReply(const std::vector<std::string>& ids, const std::string& reply);
    void trackChoice(const std::vector<MusicShopCategoryPtr>& genres, const MusicShopCategoryPtr& decade) const;

    std::shared_ptr<User> _user;
    std::unique_ptr<PlaylistPersonalizationService> _personalization;
    std::optional<std::vector<PlaylistPtr>> _list;
    Value _substitutes;
    Lifetime _lifetime;
};

}  // namespace qx
