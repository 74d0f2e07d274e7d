#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "shop/Playlist.h"

namespace qx {

// Picks shop playlists to suggest to the signed-in player, one per call: playlists the player
// neither owns nor has tried, from the player's preferred categories ("categoryPreferences") in
// a rotation of ten steps, most bought first, never one this instance has suggested since the
// last step that found nothing. The playlist-suggestion interstitial makes a new one each time.
class ShopPlaylistSuggestionService {
public:
    // A test on a candidate playlist.
    using Filter = std::function<bool(const Playlist&)>;

    // Local storage of the new releases seen this week: an object keyed by playlist id. Only
    // read here.
    static constexpr const char* NEW_RELEASE_SEEN_STORAGE_KEY = "newReleasesSeenThisWeek.file";
    // The user flag of the personalisation choices: category ids, then a decade id (or "all").
    static constexpr const char* CATEGORY_PREFERENCES_FLAG = "categoryPreferences";

    ShopPlaylistSuggestionService() = default;

    // The next suggestion of the rotation; none when its step finds nothing (which also forgets
    // what was suggested) or when no player is signed in.
    PlaylistPtr getSuggestedPlaylist();
    // The most bought playlist of the category (the whole shop without one) that passes the
    // filter, is neither owned nor tried and was not suggested yet; none when there is none.
    PlaylistPtr getSuggestedPlaylistForShuffle(const std::optional<std::string>& selectedCategoryId,
                                               const Filter& filterFunction = nullptr);
    // A current new release not among those seen this week.
    bool suggestedNewReleaseFilter(const Playlist& playlist);

private:
    // The category a preference stands for: itself, else the most mastered category, else none.
    static std::optional<std::string> categoryOrFallback(const std::optional<std::string>& preference);
    const std::unordered_set<std::string>& newReleasesSeen();

    int _callCounter = 0;
    std::vector<std::string> _alreadySuggested;
    std::optional<std::unordered_set<std::string>> _newReleasesSeen;
};

}  // namespace qx
