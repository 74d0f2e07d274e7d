#pragma once

#include <string>

#include "shop/Playlist.h"

namespace qx {

// What server code asks of the playlist catalogue controller, which implements it and installs
// itself when it is created.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;

    // A catalogue playlist by id, hidden ones included; null when unknown.
    virtual PlaylistPtr getPlaylistByIdIncludeHidden(const std::string& id) const = 0;
    // Forgets the catalogue and marks it not loaded, so that it is fetched again.
    virtual void purge() = 0;
    // Starts the prefetch of the playlist catalogue.
    virtual void preFetchPlaylistsCatalog() = 0;

    // The installed one; null while the higher class does not exist.
    static IMusicShopController* installed();
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* value);
};

}  // namespace qx
