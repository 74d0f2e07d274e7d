#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

// A catalogue Playlist as the tracking facade reads it.
class ITrackedPlaylist {
public:
    virtual ~ITrackedPlaylist() = default;

    virtual std::string id() const = 0;
    virtual std::string name() const = 0;
    // The player's XP on it, 0 when never played.
    virtual std::int32_t userXP() const = 0;

    // The playlist's category ids.
    virtual std::vector<std::string> categories() const = 0;
    // Whether "artist" is among the categories.
    virtual bool isArtistPlaylist() const = 0;
};

}  // namespace qx
