#pragma once

#include <string>

#include "shop/Playlist.h"

namespace qx {

// What server code asks of the playlist catalogue. The catalogue controller implements it and
// installs itself when it is created; until then the catalogue knows no playlist.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;

    // The catalogue playlist with that id, hidden ones included; null when none.
    virtual PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const = 0;

    // The installed one; null before it exists.
    static IMusicShopController* installed();
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* service);
};

}  // namespace qx
