#pragma once

#include <string>
#include <vector>

namespace qx {

// Keeps at least MIN_ACTIVATED_PLAYLISTS playlists switched on during a batch edit of the owned
// (or mastered) playlists. It works in place on the caller's list of switched-on ids, which
// must outlive it.
class PlaylistBatchDeactivationChecker {
public:
    static constexpr std::size_t MIN_ACTIVATED_PLAYLISTS = 6;

    explicit PlaylistBatchDeactivationChecker(std::vector<std::string>& activatedPlaylistIds)
        : _activatedPlaylistIds(activatedPlaylistIds) {}

    bool isPlaylistActivated(const std::string& playlistId) const;
    // Switching on is always accepted (the id is added once). Switching off is accepted only
    // while more than MIN_ACTIVATED_PLAYLISTS are on (the id is removed when present).
    bool updateActivatedPlaylist(const std::string& playlistId, bool isActivated);

private:
    std::vector<std::string>& _activatedPlaylistIds;
};

}  // namespace qx
