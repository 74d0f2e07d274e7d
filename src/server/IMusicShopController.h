#pragma once

#include <string>
#include <vector>

#include "shop/Playlist.h"

namespace qx {

// What server code asks of the playlist catalogue. The catalogue controller implements it and
// installs itself when it is created; until then the catalogue knows no playlist.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;

    // The catalogue playlist with that id, hidden ones included; null when none.
    virtual PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const = 0;
    // The catalogue's new releases, in new-release order; none by default.
    virtual std::vector<PlaylistPtr> newReleases() const { return {}; }

    // The installed one; null before it exists.
    static IMusicShopController* installed();
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* service);
};

}  // namespace qx
