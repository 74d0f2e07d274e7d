#pragma once

namespace qx {

// What server code asks of the playlist catalogue controller, which installs itself when it is
// created.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;

    // Forgets the catalogue and marks it not loaded, so that it is fetched again.
    virtual void purge() = 0;

    // The installed one; null while the higher class does not exist.
    static IMusicShopController* installed();
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* value);
};

}  // namespace qx
