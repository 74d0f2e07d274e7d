#pragma once

#include "core/value/Value.h"

namespace qx {

// The owned playlists screen of a profile, with its pick and edit modes.
class IOwnedPlaylistsScreen {
public:
    virtual ~IOwnedPlaylistsScreen() = default;

    virtual void setProfileDetails(const Value& profileDetails, bool pickPlaylist, bool isInEditMode) = 0;
};

}  // namespace qx
