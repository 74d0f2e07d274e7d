#pragma once

#include <string>
#include <vector>

#include "shop/Playlist.h"

namespace qx {

// Static operations over the player's playlists and the catalogue.
class ShopUtil {
public:
    // One category and the player's summed experience on the given playlists of it.
    struct CategoryCount {
        std::string id;
        double count = 0;
    };

    ShopUtil() = delete;

    // Every category of the playlists, except "artist" and the decades (ids holding
    // "decades"), with the player's summed experience on those playlists; highest sum first,
    // equal sums in the order the categories were first met.
    static std::vector<CategoryCount> getMostMasteredCategoryIds(const std::vector<PlaylistPtr>& ownedPlaylists);
};

}  // namespace qx
