/*
 * Adapts a shared catalogue playlist to the interface tracking reads. Values are fetched from the
 * playlist at each call, so later changes to it show through. A null playlist is allowed and reads
 * as empty texts, 0 XP, no categories and not an artist playlist.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shop/Playlist.h"
#include "tracking/ITrackedPlaylist.h"

namespace qx {

// A catalogue playlist as the tracking facade reads it.
class TrackedPlaylist final : public ITrackedPlaylist {
public:
    explicit TrackedPlaylist(PlaylistPtr playlist) : _playlist(std::move(playlist)) {}

    std::string id() const override { return _playlist ? _playlist->getId() : std::string(); }
    std::string name() const override { return _playlist ? _playlist->getName() : std::string(); }
    std::int32_t userXP() const override { return _playlist ? _playlist->userXP() : 0; }
    std::vector<std::string> categories() const override {
        return _playlist ? _playlist->categories() : std::vector<std::string>();
    }
    bool isArtistPlaylist() const override { return _playlist && _playlist->isArtistPlaylist(); }

private:
    PlaylistPtr _playlist;
};

}  // namespace qx
