#pragma once

#include "core/value/Value.h"

namespace qx {

// The playlist details screen, filled and updated after it is shown.
class IPlaylistInfoScreen {
public:
    virtual ~IPlaylistInfoScreen() = default;

    virtual void updateWithPlaylist(const Value& genre, const Value& masteryRaceInfo) = 0;
    virtual void displayActivationState(bool activated) = 0;
    // Takes the playlist's owned and activated flags.
    virtual void hasBoughtPlaylist(const Value& genre) = 0;
};

}  // namespace qx
