#pragma once

#include <string>
#include <vector>

#include "shop/Playlist.h"

namespace qx {

class ProfileDetails;

// The signed-in player's playlist records as catalogue playlists, in the orders of the
// owned-playlist lists, and the catalogue categories ranked by the player's mastery XP. A record
// whose playlist the catalogue lacks is skipped with a warning. Static; the conversions copy
// each record's activation into the shared catalogue playlist.
class ShopUtil {
public:
    ShopUtil() = delete;

    // A category and the player's XP summed over the given playlists of it.
    struct CategoryXp {
        std::string id;
        double count = 0;
        friend bool operator==(const CategoryXp&, const CategoryXp&) = default;
    };

    // The owned records in record order; empty (with a warning) when signed out.
    static std::vector<PlaylistPtr> convertUserGenreToUserPlaylists();
    // The activated ones, then the others, each by the record's XP, highest first.
    static std::vector<PlaylistPtr> convertUserGenreToUserPlaylistsOrderedByXPLevel();
    // The activated ones by name in character-code order (upper case first), then the others in
    // record order.
    static std::vector<PlaylistPtr> getUserPlaylistsOrderedByActivation();
    // The profile's owned playlists, the last bought first. Activation is not touched.
    static std::vector<PlaylistPtr> getUserPlaylistsOrderedByPurchaseDate(const ProfileDetails& profileDetails);
    // Every category of the playlists but "artist" and the decades, with the player's XP summed,
    // highest first (ties in the order met).
    static std::vector<CategoryXp> getMostMasteredCategoryIds(const std::vector<PlaylistPtr>& ownedPlaylists);
};

}  // namespace qx
