#pragma once

#include <string>

namespace qx {

// The player's saved playlists as the toolkit's save toggle uses them; the catalogue controller
// implements it and installs itself when it is created.
class IMusicShopController {
public:
    virtual ~IMusicShopController() = default;
    // Whether the playlist is in the player's saved list.
    virtual bool isInSavedList(const std::string& playlistId) = 0;
    // Saves the playlist when the flags and the catalogue are loaded and it can be saved.
    virtual void addToSavedList(const std::string& playlistId) = 0;
    // Removes it when the flags and the catalogue are loaded.
    virtual void removeFromSavedList(const std::string& playlistId) = 0;

    // The installed one; null while the catalogue controller does not exist.
    static IMusicShopController* installed();
    // Installs it (nullptr removes it).
    static void install(IMusicShopController* value);
};

}  // namespace qx
