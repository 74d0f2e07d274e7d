#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// The `config` object of the player's session replies: the playlists new in the catalogue.
class UserConfig : public Object {
public:
    // Takes a config object: its `newPlaylistIds` list (else its `newPlaylistsIds` list), when
    // it holds other ids than the held list. Null changes nothing.
    void ingest(const Value& data);

    // The new playlists' ids.
    const std::vector<std::string>& getNewPlaylistsIds() const { return _newPlaylistIds; }

private:
    std::vector<std::string> _newPlaylistIds;
};

}  // namespace qx
