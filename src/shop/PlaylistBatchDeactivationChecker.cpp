/*
 * Edits the caller's list of switched-on playlists and refuses a switch-off when the list is
 * already at the minimum or below.
 */
#include "shop/PlaylistBatchDeactivationChecker.h"

#include <algorithm>

namespace qx {

bool PlaylistBatchDeactivationChecker::isPlaylistActivated(const std::string& playlistId) const {
    return std::find(_activatedPlaylistIds.begin(), _activatedPlaylistIds.end(), playlistId) !=
           _activatedPlaylistIds.end();
}

bool PlaylistBatchDeactivationChecker::updateActivatedPlaylist(const std::string& playlistId, bool isActivated) {
    if (isActivated) {
        if (!isPlaylistActivated(playlistId)) _activatedPlaylistIds.push_back(playlistId);
        return true;
    }
    // With 6 on, a switch-off is refused even for an id not in the list; with 7 it is accepted.
    if (_activatedPlaylistIds.size() <= MIN_ACTIVATED_PLAYLISTS) return false;
    std::erase(_activatedPlaylistIds, playlistId);
    return true;
}

}  // namespace qx
