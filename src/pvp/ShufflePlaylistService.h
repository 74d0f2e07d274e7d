#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "quiz/Genre.h"
#include "shop/Playlist.h"

namespace qx {

// Draws the playlists that the pick-a-playlist screens offer from the player's own activated
// playlists: three at random, the three the player knows best (favouring the player's most
// mastered category), or a given number at random for the VIP pick, avoiding those offered the
// previous time. Every draw uses the installed Random.
class ShufflePlaylistService {
public:
    // The ordinary and best-outcome shuffles offer this many.
    static constexpr int MAX_DISPLAYED_GENRES_COUNT = 3;

    // Three (or fewer) activated playlists at random, taking out those offered before while
    // more than three candidates remain.
    std::vector<GenrePtr> getShuffledPlaylists(const std::vector<GenrePtr>& shuffledGenres);
    // The best-known playlists first (the kept order's first entry, its third, then one at
    // random); the ordinary shuffle when fewer than three can be offered.
    std::vector<GenrePtr> getShuffleForBestOutcome(const std::vector<GenrePtr>& shuffledGenres);
    // At most count activated playlists at random, neither among shuffledPlaylistsIds (unless
    // too few remain) nor keys of idsToExclude (an object, or null); the ids considered are
    // added as keys to idsToExclude.
    std::vector<PlaylistPtr> getShuffledPlaylistsForVip(int count, const std::vector<std::string>& shuffledPlaylistsIds,
                                                        Value idsToExclude);

    // The kept best-outcome order (empty when none is kept).
    const std::vector<GenrePtr>& bestOutcomeOrder() const { return _bestOutcomeOrder; }

private:
    // The player's owned playlists that the catalogue holds, each updated from the player's
    // record, as new genres, with their catalogue playlists.
    struct Current {
        std::vector<GenrePtr> genres;
        std::vector<PlaylistPtr> playlists;
    };
    static Current currentPlaylists();
    static std::vector<GenrePtr> buildBestOutcomeOrder();
    // Removes and returns a uniformly random entry.
    static GenrePtr drawAtRandom(std::vector<GenrePtr>& candidates);

    std::vector<GenrePtr> _bestOutcomeOrder;
};

}  // namespace qx
