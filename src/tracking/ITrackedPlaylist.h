#pragma once

#include <string>
#include <vector>

namespace qx {

// A catalogue Playlist as the tracking facade reads it.
class ITrackedPlaylist {
public:
    virtual ~ITrackedPlaylist() = default;

    // The playlist's category ids.
    virtual std::vector<std::string> categories() const = 0;
    // Whether "artist" is among the categories.
    virtual bool isArtistPlaylist() const = 0;
};

}  // namespace qx
