#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"

namespace qx {

// The `config` object of the player's session replies: the playlists new in the catalogue and
// the server's badge descriptions. The last object received is stored whole and restored at
// creation, so both are known before the first reply of a run; logout forgets it.
class UserConfig : public Object {
public:
    // The storage key of the stored config object.
    static constexpr std::string_view CACHE_KEY = "UserConfig.newPlaylistIds";

    // Restores the stored object (its `newPlaylistIds` and badge descriptions) and follows the
    // logout, which deletes the stored object and empties the list.
    UserConfig();
    ~UserConfig() override;
    UserConfig(const UserConfig&) = delete;
    UserConfig& operator=(const UserConfig&) = delete;

    // Takes a config object: its `newPlaylistIds` list (else its `newPlaylistsIds` list) when it
    // holds another set of ids than the held list, making those catalogue playlists visible and
    // purging the catalogue controller; always hands `availableBadges` to the badge catalogue
    // and stores the object. Null changes nothing.
    void ingest(const Value& data);

    // The new playlists' ids.
    const std::vector<std::string>& getNewPlaylistsIds() const { return _newPlaylistIds; }

private:
    void onLoggedOut();

    std::vector<std::string> _newPlaylistIds;
    Lifetime _lifetime;
};

}  // namespace qx
