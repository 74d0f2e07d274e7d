#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"

namespace qx {

class MovieClip;

// The save toggle of one playlist: a tap saves or unsaves it, shows the tooltip and, for a
// player without VIP, reports the action to the recommender; the clip shows "saved" or
// "notSaved" as the saved list stands after the request.
class SavePlaylistButtonHelper {
public:
    SavePlaylistButtonHelper(const std::shared_ptr<MovieClip>& clip, std::string playlistId);
    SavePlaylistButtonHelper(const SavePlaylistButtonHelper&) = delete;
    SavePlaylistButtonHelper& operator=(const SavePlaylistButtonHelper&) = delete;

private:
    void onClick();
    void toggle();
    void draw();

    std::weak_ptr<MovieClip> _clip;
    std::string _playlistId;
    Lifetime _lifetime;
};

}  // namespace qx
